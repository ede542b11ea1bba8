#pragma once
// Puts the level screen's HUD where the screen's shape wants it (see level_layout.h): above and
// below the board on a phone held upright, in a column beside it on a wide screen. Checked every
// frame, as a window may be resized at any time, but laid out only when the screen's size changed.
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;

/// Sits on the column the HUD stands in, which covers the whole screen.
class HudLayout : public Behaviour {
public:
    Ref<GameObject> topBar, pause, boosts;

    void LateUpdate() override;

private:
    Vec2 laidOutFor_;  ///< the screen's size, reference pixels, the parts were placed for
};

}  // namespace tessera
