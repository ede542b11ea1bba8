#pragma once
// The board's share of the controller's input step: a press on a piece during play starts its drag,
// a release over a piece ends it. The level flow's full input step (boost taps, the back key,
// developer keys) takes this over.
#include "platform/behaviour.h"
#include "platform/math.h"

namespace tessera {

class Item;

class PiecePressInput : public Behaviour {
public:
    void Update() override;
    /// The piece whose collider lies under a world point, or none.
    static Item* PieceAt(Vec2 world);
};

}  // namespace tessera
