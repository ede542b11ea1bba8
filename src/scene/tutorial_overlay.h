#pragma once
// Scene data of level 1's first-move lesson: the dark overlay over the level screen with its hand,
// and the always-present TutorialManager that shows it.
namespace tessera {

class GameObject;

/// The overlay "TutorialOverlay" under `level` (closed) with its hand, and the root object
/// "TutorialManager" pointed at it.
void BuildTutorialOverlay(GameObject& level);

}  // namespace tessera
