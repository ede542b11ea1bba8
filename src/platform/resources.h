#pragma once
// Text resources packed with the game, by resource path: "Levels/12" is assets/levels/12.txt.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

/// Finds the game's packed files by resource path, so game code never builds a file path itself.
class Resources {
public:
    /// Resources under `assetRoot`, the folder holding levels/, sprites/ and fonts/.
    explicit Resources(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {}
    /// The folder level files come from; `tessera run` may point it elsewhere.
    void SetLevelFolder(std::filesystem::path folder) { levels_ = std::move(folder); }

    /// The text of a resource, or nothing when it does not exist or is not text. Paths are made
    /// only of the game's own names and numbers; anything that would step outside the asset folder
    /// ("..", absolute paths) is refused.
    std::optional<std::string> LoadText(std::string_view path) const;
    /// Where a resource path lies on disk (the folder lowered, ".txt" added), whether it exists or not.
    std::filesystem::path FileOf(std::string_view path) const;
    /// The asset folder, for the back end's sprites and fonts.
    const std::filesystem::path& root() const { return root_; }

private:
    /// FileOf worked out afresh.
    std::filesystem::path FileFor(std::string_view path) const;
    std::filesystem::path root_;
    std::filesystem::path levels_;
};

}  // namespace tessera
