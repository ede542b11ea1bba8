#pragma once
// Turns SDL's input events into the engine's: mouse and touch drive one pointer, touches also form
// the touch list, and a few keys matter. Positions become drawable pixels, origin bottom-left, y up.
#include <SDL.h>

#include <vector>

#include "platform/input.h"

namespace tessera {

/// Remembers across events what SDL leaves implicit: which finger drives the pointer, the pixel scale.
class EventTranslator {
public:
    /// Window size in points (mouse positions) and drawable size in pixels (what the engine draws);
    /// they differ on high-DPI screens.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    /// Appends the input events `event` stands for (none for events that are not input).
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    struct Finger {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;  ///< the small number the game sees: the lowest one free when the finger came down
    };
    Vec2 FromWindow(int x, int y) const;
    Vec2 FromTouch(float x, float y) const;
    void TranslateFinger(const SDL_TouchFingerEvent& e, std::vector<InputEvent>& out);

    int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
    std::vector<Finger> fingers_;
    int pointerFinger_ = -1;  ///< the finger that drives the pointer, -1 when none
    bool mouseHeld_ = false;
};

}  // namespace tessera
