#pragma once
// The goal display of the pre-level windows: the pictures of the goal pieces with their counts,
// the blocks goal or the score goal, whichever the level asks for. Filled whenever it is shown.
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tessera {

class PrePlay : public Behaviour {
public:
    /// The goal-piece panel (children "Ingr1", "Ingr2"), the blocks panel and the score panel.
    Ref<GameObject> ingrObject, blocksObject, scoreTargetObject;

    /// Where the two goal-piece slots stand when both are wanted, reference pixels.
    static constexpr float kSlot1X = -74.37f;
    static constexpr float kSlot2X = 50.1f;

    void OnEnable() override { InitTargets(); }
    void InitTargets();
};

}  // namespace tessera
