#pragma once
// The life shop window ("LiveShop" under "CanvasGlobal"): all lives refilled for gems, or for a
// watched video.
#include <cstdint>

#include "platform/behaviour.h"

namespace tessera {

class LifeShop : public Behaviour {
public:
    /// Gems for refilling every life.
    int32_t CostIfRefill = 12;

    /// Shows the price on "Image/BuyLife/Price".
    void OnEnable() override;
};

}  // namespace tessera
