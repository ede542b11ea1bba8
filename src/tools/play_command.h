#pragma once
// `tessera` without a command word: the game in its window.
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace tessera {

class SdlBackend;

struct PlayOptions {
    std::optional<uint64_t> seed;  ///< none: a new seed every run, so boards differ between sessions
    std::string dataDir;           ///< empty: the platform's folder for the player's data
    double quitAfter = 0;          ///< seconds of play before quitting by itself; 0 plays until closed
    int width = 720, height = 1280;  ///< the window's size before it is fitted to the desktop
    bool developer = false;          ///< the developer keys work (see EngineConfig)
    bool musicCache = true;          ///< music loops are kept as files in the data folder for the next run
    /// No profile is read or written: the game plays on one kept in memory (the level editor's).
    bool profileInMemory = false;
    bool rasterCache = true;         ///< so are the pictures rasterised for the screen
};

/// Reads the options of a game run; false with one sentence in `error`.
bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& options, std::string& error);

/// The game in its window, every scene registered, before its first scene is built.
struct GameWindow {
    std::unique_ptr<Engine> engine;
    SdlBackend* window = nullptr;  ///< the engine's back end
};

/// Opens the window and readies the game in it; none when it cannot start, said on `err`.
std::optional<GameWindow> OpenGameWindow(const PlayOptions& options, std::ostream& err);

/// Opens the window and readies the game on its title screen, music loading; null after saying why
/// on `err`.
std::unique_ptr<Engine> OpenGame(const PlayOptions& options, std::ostream& err);

/// Opens the window and plays until it is closed (or `quitAfter`). Returns the exit status.
int RunPlay(const PlayOptions& options, std::ostream& err);

}  // namespace tessera
