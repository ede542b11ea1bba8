/*
 * Finds two folders on disk: the shipped assets, looked for from the executable's own folder, and
 * the place for the player's data. The asset search tests two fixed places from SDL's base path;
 * the data folder is SDL's per-user one or the caller's path, checked for the intended use.
 * Failures come back as false with a sentence in `error`.
 */
#include "platform/sdl/asset_paths.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <SDL.h>

namespace tessera {

std::optional<std::filesystem::path> AssetRootBeside(const std::filesystem::path& exeDir) {
    std::error_code ec;
    // The order decides when both exist: `assets` beside the executable wins over the installed
    // place.
    for (const auto& candidate : {exeDir / "assets", exeDir / kInstalledAssetsFromBin})
        if (std::filesystem::is_directory(candidate, ec)) return std::filesystem::weakly_canonical(candidate, ec);
    return std::nullopt;
}

bool FindAssetRoot(std::filesystem::path& root, std::string& error) {
    char* base = SDL_GetBasePath();
    if (!base) {
        error = std::string("Cannot find the game's own folder: ") + SDL_GetError() + ".";
        return false;
    }
    std::filesystem::path exeDir(base);
    // The path holds its own copy of the characters by now, so SDL's buffer can go.
    SDL_free(base);
    if (auto found = AssetRootBeside(exeDir)) {
        root = *found;
        return true;
    }
    error = "The game's assets are missing: neither " + (exeDir / "assets").string() + " nor " +
            (exeDir / kInstalledAssetsFromBin).lexically_normal().string() + " exists.";
    return false;
}

bool ResolveDataDir(const std::string& requested, std::filesystem::path& dir, std::string& error, DataDirUse use) {
    // SDL makes its per-user folder itself when it is missing, so this branch returns without the
    // checks below.
    if (requested.empty()) {
        char* pref = SDL_GetPrefPath("tessera", "tessera");
        if (!pref) {
            error = std::string("Cannot find a folder for the saved game: ") + SDL_GetError() + ".";
            return false;
        }
        dir = pref;
        SDL_free(pref);
        return true;
    }
    const bool keep = use == DataDirUse::Keep;
    std::error_code ec;
    // Made absolute, so `dir` still names the same folder if the working directory changes later.
    dir = std::filesystem::absolute(requested, ec);
    // A folder that is not there holds no profile to read: a fresh one is shown.
    if (!ec && !keep && !std::filesystem::exists(dir, ec) && !ec) return true;
    if (!ec && keep) std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        error = "The data folder " + requested + " cannot be used" + (ec ? ": " + ec.message() : "") + ".";
        return false;
    }
    // Said here, of the folder, rather than later as a profile that cannot be read or saved.
    if (::access(dir.c_str(), keep ? R_OK | W_OK | X_OK : R_OK | X_OK) != 0) {
        error = "The data folder " + requested + " cannot be entered: " + std::strerror(errno) + ".";
        return false;
    }
    return true;
}

}  // namespace tessera
