#pragma once
// What every command that shows the game does before its first frame, in a window or offscreen.
#include <ostream>
#include <string_view>

namespace tessera {

class Engine;

/// The scene a new game opens on.
inline constexpr std::string_view kStartScene = "title";

/// Loads the sprites (each must draw; a broken one is named on `err` and the game does not start)
/// and registers every scene. False when the game cannot start.
bool PrepareGame(Engine& engine, std::ostream& err);

}  // namespace tessera
