#pragma once
// The field's own resting place puts the board right of centre; the level screen hangs it from a
// frame that shifts and scales it so the board's middle lands on the middle of the screen, at one
// scale for every level so cells look the same size from level to level.

namespace tessera {

class Camera;
class GameObject;
class LevelManager;

/// Places `frame` (the parent of the level's GameField) for the level just built, while its entry
/// slide has just begun.
void CentreField(GameObject& frame, const LevelManager& level, const Camera& camera);

}  // namespace tessera
