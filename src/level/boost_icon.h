#pragma once
// A boost button. Only what the level flow needs of it exists yet: its kind and its lock (the
// child "Lock" shown, "Indicator" hidden, while another boost is chosen).
#include "level/boost_type.h"
#include "platform/behaviour.h"

namespace tessera {

class BoostIcon : public Behaviour {
public:
    BoostType type = BoostType::None;

    void LockBoost();
    void UnLockBoost();
    bool IsLocked() const;
};

}  // namespace tessera
