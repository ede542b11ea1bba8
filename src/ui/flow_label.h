#pragma once
// A text that shows a live value (the score, the moves left, a goal count), asked for every frame
// so it never shows a stale number.
#include <functional>
#include <string>

#include "platform/behaviour.h"

namespace tessera {

class FlowLabel : public Behaviour {
public:
    std::function<std::string()> value;
    void LateUpdate() override;
};

}  // namespace tessera
