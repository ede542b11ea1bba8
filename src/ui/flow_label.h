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
    /// Above 0, the font size the text is shown at while it fits its rect; a longer value shrinks.
    float fitFrom = 0;
    void LateUpdate() override;
};

}  // namespace tessera
