#pragma once
// Buttons outside the windows: the settings button, the level screen's pause button and the title
// screen's play button. An object named "FaceBook" or "Share" keeps itself hidden while the game
// has no social sign-in.
#include <functional>

#include "platform/behaviour.h"

namespace tessera {

class GUIEvents : public Behaviour {
public:
    /// Social sign-in and sharing are switched off in this game.
    static constexpr bool FacebookEnable = false;
    /// What the title's play button loads; scene data (the game scene by default).
    std::function<void()> loadGame;

    void Update() override;

    /// Opens "Settings" under "CanvasGlobal".
    void Settings();
    /// Opens the pause window, only during play.
    void Pause();
    /// The title screen's play button: shows the child "Loading" and loads the game.
    void Play();
    void FaceBookLogin() {}
    void Share() {}
};

}  // namespace tessera
