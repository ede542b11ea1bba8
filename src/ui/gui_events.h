#pragma once
// Buttons outside the windows: the level screen's pause button.
#include "platform/behaviour.h"

namespace tessera {

class GUIEvents : public Behaviour {
public:
    /// Opens the pause window, only during play.
    void Pause();
};

}  // namespace tessera
