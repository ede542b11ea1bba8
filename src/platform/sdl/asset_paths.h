#pragma once
// Where the game's files are: the assets it ships with, and the folder that keeps the player's data.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

/// Where an installed game's assets lie from the folder of its executable ("../share/tessera" for
/// the usual layout). The build knows the install layout, so the game needs no absolute path and
/// runs from whatever prefix it was installed into or moved to.
inline constexpr std::string_view kInstalledAssetsFromBin = TESSERA_ASSETS_FROM_BIN;

/// The asset folder of an executable that lives in `exeDir`: `<exeDir>/assets` (the build tree
/// links it there) or `<exeDir>/kInstalledAssetsFromBin` (an installed game). Never the working
/// directory, so the game starts the same from any folder and never picks up a stranger's files.
std::optional<std::filesystem::path> AssetRootBeside(const std::filesystem::path& exeDir);

/// The asset folder of the running executable; false with one sentence in `error` when there is none.
bool FindAssetRoot(std::filesystem::path& root, std::string& error);

/// What a command does with the player's data folder.
enum class DataDirUse {
    Keep,  ///< plays and saves there: made when missing, and it must take files
    Read,  ///< only reads the profile (a picture of it): never made or written, so read-only is fine
};

/// The folder for the player's data: `requested` when not empty, else the platform's per-user
/// folder for the game. False with one sentence in `error` when it cannot serve `use`.
bool ResolveDataDir(const std::string& requested, std::filesystem::path& dir, std::string& error,
                    DataDirUse use = DataDirUse::Keep);

}  // namespace tessera
