#pragma once
// The scene "game": the level map and the level screen in one scene, the level controller, the
// profile, the windows, the sound bank and the music.
#include <string_view>

namespace tessera {

class Scene;

inline constexpr std::string_view kGameScene = "game";

/// Registers the scene and every template it uses.
void RegisterGameScene(Scene& scene);

}  // namespace tessera
