#pragma once
// Folders of level files as the game reads them: 1.txt, 2.txt, ... without a gap. The number a new
// level takes, and a folder of its own in which a level that is not shipped plays among the shipped
// ones.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tessera {

/// The number a new level in `folder` takes: one past the last of 1.txt, 2.txt, ... before the
/// first gap, since the map shows the levels only up to there.
int NextFreeLevelNumber(const std::filesystem::path& folder);

/// The number a level file plays as beside the levels of a set whose next free number is
/// `nextFree`: a file named N.txt plays as level N when it stands for a level of the set or the
/// next one to come; any other file as the next one to come.
int LevelNumberOfFile(const std::filesystem::path& file, int nextFree);

/// A temporary folder holding copies of the shipped levels and one level text in place of the
/// level `number`, for a game to read as its level folder. Removed with the object; a forked
/// worker that leaves by _exit leaves it to its parent.
class LevelSandbox {
public:
    /// The folder made, or nothing with `error` saying why it could not be.
    static std::unique_ptr<LevelSandbox> Make(const std::filesystem::path& shipped, int number, std::string_view text,
                                              std::string& error);
    ~LevelSandbox();
    LevelSandbox(const LevelSandbox&) = delete;
    LevelSandbox& operator=(const LevelSandbox&) = delete;

    /// Replaces the text of the sandboxed level; false with `error` set when it cannot be written.
    bool SetLevelText(std::string_view text, std::string& error) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    LevelSandbox(std::filesystem::path folder, int number) : folder_(std::move(folder)), number_(number) {}

    std::filesystem::path folder_;
    int number_;
};

}  // namespace tessera
