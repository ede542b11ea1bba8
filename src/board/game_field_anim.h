#pragma once
// The behaviour on the field object: hears the end of the field's entry animation.
#include <functional>

#include "platform/behaviour.h"

namespace tessera {

class GameFieldAnim : public Behaviour {
public:
    GameFieldAnim();

    /// What the end of the entry slide does: the level flow points this at setting the level state
    /// to Playing. Unset, the field just comes to rest (the board preview has no level flow).
    std::function<void()> startPlay;

    /// Called by the entry animation's end event (exposed under this name).
    void EndAnimGamField();
};

}  // namespace tessera
