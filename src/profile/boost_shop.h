#pragma once
// The boost shop window ("BoostShop" under "CanvasGlobal"), which a boost button opens when the
// player owns none of its boost. Only the opening exists yet: the offers and their purchase come
// with the rest of the shops.
#include "board/boost_type.h"
#include "platform/behaviour.h"

namespace tessera {

class BoostShop : public Behaviour {
public:
    /// The boost on offer.
    BoostType boostType = BoostType::None;

    /// Opens the shop on `type`.
    void SetBoost(BoostType type);
};

}  // namespace tessera
