#pragma once
// A scene that shows one level's board on its own, as the level screen builds it, for screenshots
// and for looking at level files.
namespace tessera {

class Scene;

/// Builds the preview of `level` into the running scene: a main camera, the level controller and
/// the level's field, centred on screen. False when the level cannot be loaded (the loader's error
/// is logged); the scene then shows an empty screen.
bool BuildBoardPreview(int level);

/// Registers the scene "board-preview", which shows `level`.
void RegisterBoardPreviewScene(Scene& scene, int level);

}  // namespace tessera
