#pragma once
// The column the level screen is laid out in. On a phone it is the whole screen; on a wider screen
// (a tablet turned sideways, a desktop window) it keeps the width of a phone in the middle, and the
// bands beside it fill the rest, so the HUD and the pause button stay next to the board.
#include "platform/behaviour.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;

class GameColumn : public Behaviour {
public:
    /// The widest the column grows, reference pixels.
    float maxWidth = 760;
    /// The bands left and right of the column, hidden while the column spans the screen.
    Ref<GameObject> leftBand, rightBand;

    void LateUpdate() override;
};

}  // namespace tessera
