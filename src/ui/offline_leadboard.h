#pragma once
// The best-score slot of a window: the best score the player has made on the chosen level, read
// whenever the window shows it.
#include "platform/behaviour.h"

namespace tessera {

class Text;

class Offlineleadboard : public Behaviour {
public:
    /// The text "Score" inside the child "Slot", found when shown.
    Text* label = nullptr;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tessera
