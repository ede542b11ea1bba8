#pragma once
// One level marker on the map: a picture with a collider, its number and its stars.
#include <cstdint>

#include "platform/behaviour.h"

namespace tessera {

class MapLevel : public Behaviour {
public:
    int32_t Number = 0;
    bool IsLocked = false;
    int32_t StarsCount = 0;

    /// Shows the stars and the lock as the store has them.
    void UpdateState();
    void OnPointerClick() override;
};

}  // namespace tessera
