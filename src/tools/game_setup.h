#pragma once
// What every command that shows the game does before its first frame, in a window or offscreen.
#include <filesystem>
#include <future>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/sprite.h"

namespace tessera {

class Engine;

/// The scene a new game opens on.
inline constexpr std::string_view kStartScene = "title";

/// What readying a game needs no window for, the sprite check and the sound effects, made on helper
/// threads from the moment this is made, so that it goes on while the window and its renderer open.
/// Destroying it waits for them.
class GameAssets {
public:
    /// Starts on the sprites and sounds under `assetRoot`.
    explicit GameAssets(const std::filesystem::path& assetRoot);

private:
    friend bool PrepareGame(Engine& engine, GameAssets assets, std::ostream& err);
    struct CheckedSprites {
        SpriteLibrary library;
        std::vector<std::string> errors;
    };
    std::future<CheckedSprites> sprites_;
    std::future<std::vector<AudioClip>> sounds_;
};

/// Gives the engine the sprites of `assets` (each must draw; a broken one is named on `err` and the
/// game does not start) and its sounds, once they are made, and registers every scene. False when
/// the game cannot start.
bool PrepareGame(Engine& engine, GameAssets assets, std::ostream& err);
/// The same, the assets made from the engine's resources now.
bool PrepareGame(Engine& engine, std::ostream& err);

}  // namespace tessera
