#pragma once
// The field's own resting place puts the board right of centre; the level screen hangs it from a
// frame that shifts and scales it into the region the screen's layout leaves the board (see
// level_layout.h): as large as the region holds, up to a comfortable cell size, so a small board
// uses the room a big one would. A window resized during a level gets the board a level begun at
// the new size would have.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tessera {

class Camera;
class Canvas;
class GameObject;
class LevelManager;

/// Sits on the frame the level's GameField hangs from.
class FieldFrame : public Behaviour {
public:
    /// Places the frame for the level just built, while its entry slide has just begun; `screen` is
    /// the level's overlay, whose layout leaves the board its region.
    void Centre(const LevelManager& level, const Camera& camera, const Canvas& screen);
    /// While the field shows, follows a change of the screen's size.
    void LateUpdate() override;

private:
    void Fit(const Camera& camera, const Canvas& screen);

    Ref<GameObject> screen_;  ///< the object of the level's overlay
    Vec3 boardMiddle_;        ///< the middle of the board at rest, in the frame's own units
    int cols_ = 0, rows_ = 0; ///< the board's size in cells; 0 before a level
    float cellWidth_ = 0;     ///< a cell's width in the frame's own units
    Vec2 fittedFor_;          ///< the screen's size, pixels, the frame was placed for
    bool prepareDue_ = false; ///< the field just built has not had its pictures made ahead yet
};

/// Places `frame` (the parent of the level's GameField) for the level just built, while its entry
/// slide has just begun, and keeps it placed as the screen changes.
void CentreField(GameObject& frame, const LevelManager& level, const Camera& camera, const Canvas& screen);

}  // namespace tessera
