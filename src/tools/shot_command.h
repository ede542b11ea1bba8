#pragma once
// `tessera shot`: one frame of the game, or the sprite sheet, saved as a PNG without a display.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tessera {

struct ShotOptions {
    std::filesystem::path out;  ///< the PNG to write; more gallery pages go beside it as FILE-2.png, ...
    int width = 0, height = 0;  ///< pixels; 0 takes the default (720 x 1280, the gallery 1080 x 1920)
    uint64_t seed = 1;
    double at = 1;              ///< seconds of play before the frame is taken
    bool gallery = false;
    int level = 0;              ///< 0: the start scene
    std::string window;         ///< a window to show open, over a fitting game state
    std::string dataDir;        ///< empty keeps the profile in memory, so a shot never touches a player's
};

/// Reads shot's arguments (those after the word "shot"); false with one sentence in `error`.
bool ParseShotOptions(const std::vector<std::string>& args, ShotOptions& options, std::string& error);

/// Runs the game on the fixed 1/60 s clock for `at` seconds and saves its last frame, or saves the
/// gallery. Returns the exit status: 0 written, 1 failed, 2 not possible as asked.
int RunShot(const ShotOptions& options, std::ostream& err);

/// The file of gallery page `page` (1-based): the first is `out` itself, then FILE-2.png, ...
std::filesystem::path GalleryPageFile(const std::filesystem::path& out, int page);

}  // namespace tessera
