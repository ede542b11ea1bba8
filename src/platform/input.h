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

/// One finger on a touch screen, as the game reads it this frame.
struct Touch {
    /// Where the finger is in its life: put down, moving, held still, lifted, or taken by the system.
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    /// Tells fingers apart for as long as each touches.
    int fingerId = 0;
    /// Where the finger is, screen pixels.
    Vec2 position;
    /// Screen pixels moved since the last frame.
    Vec2 deltaPosition;
    /// What the finger did this frame.
    Phase phase = Phase::Began;
};

/// One raw event as a back end or a test queues it, applied at the next frame's input phase.
struct InputEvent {
    /// A pointer press, move or release, a finger's, a key's, or the wheel turning.
    enum class Type {
        PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Wheel,
        /// The mouse's other button (the right one), pressed and released where the pointer is.
        AltDown, AltUp
    };
    /// Which kind of event.
    Type type = Type::PointerMove;
    /// Screen pixels; for Wheel, the notches turned (x to the right, y away from the player).
    Vec2 position;
    /// Touch events only: which finger.
    int finger = 0;
    /// Key events only: which key.
    Key key = Key::Count;
};

/// This frame's pointer, touches and keys, built from the events queued since the last frame.
class Input {
public:
    // What the game reads (through the running engine).
    static Vec2 mousePosition();
    /// Button 0 is the pointer (mouse or first finger).
    static bool GetMouseButtonDown(int button);
    /// Button 0 is held down this frame.
    static bool GetMouseButton(int button);
    /// Button 0 was released this frame.
    static bool GetMouseButtonUp(int button);
    /// The notches the mouse wheel (or a touchpad's scroll) turned this frame, as in Wheel events.
    static Vec2 mouseScrollDelta();
    /// Fingers on the screen this frame.
    static int touchCount();
    /// Finger `index`, 0 up to touchCount; an empty touch for any other index.
    static Touch GetTouch(int index);
    /// The key went down this frame.
    static bool GetKeyDown(Key key);
    /// The key is held this frame.
    static bool GetKey(Key key);
    /// The key came up this frame.
    static bool GetKeyUp(Key key);

    // What the engine and back ends do.
    void Queue(const InputEvent& event) { queued_.push_back(event); }
    /// Applies the events queued since the last frame up to a move after a press or a second
    /// press: those and what follows them wait for the next frame, so no press is seen anywhere
    /// but where it happened.
    void BeginFrame();

    /// Where the pointer is, screen pixels; it stays where it was last seen after a release.
    Vec2 pointer() const { return pointer_; }
    /// Pressed this frame.
    bool pointerDown() const { return pointerDown_; }
    /// Held down this frame.
    bool pointerHeld() const { return pointerHeld_; }
    /// Released this frame.
    bool pointerUp() const { return pointerUp_; }
    /// Moved this frame, pressed or not; still pointers skip hover tests.
    bool pointerMoved() const { return pointerMoved_; }
    /// The notches turned this frame.
    Vec2 wheel() const { return wheel_; }
    /// The other (right) mouse button went down this frame.
    bool altDown() const { return altDown_; }
    /// The other (right) mouse button is held this frame.
    bool altHeld() const { return altHeld_; }
    /// Every finger down this frame.
    const std::vector<Touch>& touches() const { return touches_; }
    /// Went down this frame.
    bool keyDown(Key k) const { return keyDown_[size_t(k)]; }
    /// Held down this frame.
    bool keyHeld(Key k) const { return keyHeld_[size_t(k)]; }
    /// Came up this frame.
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
