#pragma once
// The field's own resting place puts the board right of centre; the level screen hangs it from a
// frame that shifts and scales it so the board's middle lands on the middle of the screen, at one
// scale for every level so cells look the same size from level to level. The scale is made for
// the screen's width, so a window resized during a level gets the board a level begun at the new
// size would have.
#include "platform/behaviour.h"
#include "platform/math.h"

namespace tessera {

class Camera;
class GameObject;
class LevelManager;

/// Sits on the frame the level's GameField hangs from.
class FieldFrame : public Behaviour {
public:
    /// Places the frame for the level just built, while its entry slide has just begun.
    void Centre(const LevelManager& level, const Camera& camera);
    /// While the field shows, follows a change of the view's width.
    void LateUpdate() override;

private:
    void Fit(float halfWidth);

    Vec3 boardMiddle_;       ///< the middle of the board at rest, in the frame's own units
    float boardWidth_ = 0;   ///< the widest board, in the frame's own units; 0 before a level
    float fittedFor_ = 0;    ///< the view's half width the scale was made for
};

/// Places `frame` (the parent of the level's GameField) for the level just built, while its entry
/// slide has just begun, and keeps it placed as the screen changes.
void CentreField(GameObject& frame, const LevelManager& level, const Camera& camera);

}  // namespace tessera
