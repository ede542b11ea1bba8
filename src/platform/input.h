#pragma once
// Pointer, touches and keys as the game reads them in a frame. Back ends (and tests) queue raw
// events; the engine applies them at the input phase of the next frame. Positions are screen pixels,
// origin bottom-left, y up.
#include <array>
#include <vector>

#include "platform/math.h"

namespace tessera {

/// The keys the game and its tools read: the back key, the developer keys, and the level editor's
/// shortcuts (Control and Shift are read held, with another key).
enum class Key {
    Escape, Space, W, L, F2, F3, U, Q,
    Z, Y, S, P, E, T, D1, D2, D3, D4, D5, D6, D7, D8, D9, Control, Shift,
    Count
};

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    Phase phase = Phase::Began;
};

struct InputEvent {
    enum class Type {
        PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Wheel,
        /// The mouse's other button (the right one), pressed and released where the pointer is.
        AltDown, AltUp
    };
    Type type = Type::PointerMove;
    /// Screen pixels; for Wheel, the notches turned (x to the right, y away from the player).
    Vec2 position;
    int finger = 0;
    Key key = Key::Count;
};

class Input {
public:
    // What the game reads (through the running engine).
    static Vec2 mousePosition();
    /// Button 0 is the pointer (mouse or first finger).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    /// The notches the mouse wheel (or a touchpad's scroll) turned this frame, as in Wheel events.
    static Vec2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    // What the engine and back ends do.
    void Queue(const InputEvent& event) { queued_.push_back(event); }
    /// Applies the events queued since the last frame up to a move after a press or a second
    /// press: those and what follows them wait for the next frame, so no press is seen anywhere
    /// but where it happened.
    void BeginFrame();

    Vec2 pointer() const { return pointer_; }
    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    bool pointerMoved() const { return pointerMoved_; }
    Vec2 wheel() const { return wheel_; }
    bool altDown() const { return altDown_; }
    bool altHeld() const { return altHeld_; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool keyDown(Key k) const { return keyDown_[size_t(k)]; }
    bool keyHeld(Key k) const { return keyHeld_[size_t(k)]; }
    bool keyUp(Key k) const { return keyUp_[size_t(k)]; }

private:
    std::vector<InputEvent> queued_;
    Vec2 pointer_;
    Vec2 wheel_;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false, pointerMoved_ = false;
    bool altDown_ = false, altHeld_ = false;
    std::vector<Touch> touches_;
    std::array<bool, size_t(Key::Count)> keyDown_{}, keyHeld_{}, keyUp_{};
};

}  // namespace tessera
