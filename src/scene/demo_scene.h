#pragma once
// A small scene that shows the engine layer working end to end in a window or a shot: a camera,
// pieces circling on a routine, one of them pulsing, a clock text and a button that turns them back.
namespace tessera {

class Scene;

/// Registers the scene under the name "demo".
void RegisterDemoScene(Scene& scene);

}  // namespace tessera
