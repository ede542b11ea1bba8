#pragma once
// The title screen: the first thing a player sees. Registered as the scene "title".
#include <functional>

namespace tessera {

class Scene;

/// Registers the title scene; `onPlay` runs when the player presses Play.
void RegisterTitleScene(Scene& scene, std::function<void()> onPlay);

}  // namespace tessera
