#pragma once
// A goal display shows the blocks to clear beside the goal slots when a collect or ingredient
// level also has block layers on its cells. Both displays stand where the scene puts them, on one
// spot, so the blocks count would cover a slot's: while both show, this lays the shown goals out
// in one row, evenly spaced as the two slots are, narrowed to the room the display has. Otherwise
// each display stands at its own place.
#include <optional>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;

/// Sits on the object that holds both displays.
class GoalRow : public Behaviour {
public:
    /// The display of the two goal slots (children "Ingr1" and "Ingr2") and the blocks display.
    Ref<GameObject> slots, blocks;
    /// Where the two slots stand when both are wanted, in the slots display.
    Vec2 slotX;
    /// The width of one goal's picture, and the widest the row may be; reference pixels.
    float goalWidth = 0, room = 0;

    void LateUpdate() override;

private:
    struct Home {
        Vec3 slots, blocks;
    };
    /// What the row is laid out from; the row is placed again only when it changes, as it sits on
    /// every level screen and most frames change none of it.
    struct Look {
        bool slotsShown = false, blocksShown = false;
        bool slotShown[2] = {false, false};
        float slotAt[2] = {0, 0};
        bool operator==(const Look&) const = default;
    };
    void Lay(const Look& look);

    std::optional<Home> home_;  ///< where the scene put the two displays
    Ref<GameObject> slot_[2];   ///< the slots display's "Ingr1" and "Ingr2"
    std::optional<Look> laid_;
};

/// Adds a row to `goals` for its slots display and blocks display.
GoalRow& LayGoalsInARow(GameObject& goals, GameObject& slots, GameObject& blocks, Vec2 slotX, float goalWidth,
                        float room);

}  // namespace tessera
