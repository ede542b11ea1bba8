/*
 * Maps SDL events to zero or more engine events appended to the caller's list. Mouse and touch
 * share one pointer: `mouseHeld_` and `pointerFinger_` remember who is pressing it, so a finger
 * that lands during a mouse press stays a plain touch. Positions are scaled with the sizes from
 * `SetSizes`, which has to be called again whenever the window or its drawable changes. Fingers
 * are followed from down to up in `fingers_`, and their small ids are reused once free.
 */
#include "platform/sdl/event_translator.h"

#include <algorithm>

namespace tessera {

namespace {

// Several SDL keys may share one engine key, and `Key::Count` stands for a key the game has no use
// for.
Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // a phone's back button
        case SDLK_SPACE: return Key::Space;
        case SDLK_w: return Key::W;
        case SDLK_l: return Key::L;
        case SDLK_F2: return Key::F2;
        case SDLK_F3: return Key::F3;
        case SDLK_u: return Key::U;
        case SDLK_q: return Key::Q;
        case SDLK_z: return Key::Z;
        case SDLK_y: return Key::Y;
        case SDLK_s: return Key::S;
        case SDLK_p: return Key::P;
        case SDLK_e: return Key::E;
        case SDLK_t: return Key::T;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LGUI:  // Command on a Mac keyboard
        case SDLK_RGUI: return Key::Control;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::Shift;
        default:
            // Relies on `Key` listing the digits 1 to 9 in a row from `D1`, as SDL does: `SDLK_3`
            // is two past `SDLK_1` and gives `D1` + 2. Zero is left out on both the main row and
            // the keypad.
            if (code >= SDLK_1 && code <= SDLK_9) return Key(int(Key::D1) + (code - SDLK_1));
            if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return Key(int(Key::D1) + (code - SDLK_KP_1));
            return Key::Count;
    }
}

InputEvent Event(InputEvent::Type type, Vec2 position, int finger = 0) {
    InputEvent e;
    e.type = type;
    e.position = position;
    e.finger = finger;
    return e;
}

}  // namespace

// Sizes are held to at least 1, so a window reported as 0 wide cannot make `FromWindow` divide by
// zero.
void EventTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    drawableWidth_ = std::max(1, drawableWidth);
    drawableHeight_ = std::max(1, drawableHeight);
}

Vec2 EventTranslator::FromWindow(int x, int y) const {
    float sx = float(drawableWidth_) / float(windowWidth_), sy = float(drawableHeight_) / float(windowHeight_);
    // In an 800 x 600 window with a 1600 x 1200 drawable, the mouse at (100, 50) is scaled by 2
    // and flipped to (200, 1100).
    return {float(x) * sx, float(drawableHeight_) - float(y) * sy};
}

// SDL gives touch positions as fractions of the window, so the window size plays no part: (0.25,
// 0.25) on a 1600 x 1200 drawable is (400, 900).
Vec2 EventTranslator::FromTouch(float x, float y) const {
    return {x * float(drawableWidth_), (1 - y) * float(drawableHeight_)};
}

void EventTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& e = event.button;
            // SDL also reports every touch as a mouse press; the touch itself already counts.
            if (e.which == SDL_TOUCH_MOUSEID) return;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (e.button == SDL_BUTTON_RIGHT) {
                // The right button keeps no held state, so its release is passed on even without a
                // press before it.
                out.push_back(Event(down ? Type::AltDown : Type::AltUp, FromWindow(e.x, e.y)));
                return;
            }
            if (e.button != SDL_BUTTON_LEFT) return;
            // A release whose press began outside the window is no click of ours.
            if (!down && !mouseHeld_) return;
            mouseHeld_ = down;
            out.push_back(Event(down ? Type::PointerDown : Type::PointerUp, FromWindow(e.x, e.y)));
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            out.push_back(Event(Type::PointerMove, FromWindow(event.motion.x, event.motion.y)));
            return;
        // For a wheel event `position` carries the scroll amounts, neither scaled nor flipped, and
        // not a place on the screen.
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& e = event.wheel;
            if (e.which == SDL_TOUCH_MOUSEID) return;
            // Taken as reported, "natural" scrolling reversed or not: content follows the wheel as
            // the player has set their system to move it.
            out.push_back(Event(Type::Wheel, {e.preciseX, e.preciseY}));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: TranslateFinger(event.tfinger, out); return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key = KeyOf(event.key.keysym.sym);
            // Held keys make SDL repeat the key-down; dropping those leaves one `KeyDown` per
            // press.
            if (key == Key::Count || event.key.repeat) return;
            InputEvent e;
            e.type = event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
            e.key = key;
            out.push_back(e);
            return;
        }
        default: return;
    }
}

void EventTranslator::TranslateFinger(const SDL_TouchFingerEvent& e, std::vector<InputEvent>& out) {
    using Type = InputEvent::Type;
    Vec2 at = FromTouch(e.x, e.y);
    // Device and finger id are compared together, as a finger id alone need not be unique across
    // touch devices.
    auto known = std::find_if(fingers_.begin(), fingers_.end(),
                              [&](const Finger& f) { return f.device == e.touchId && f.finger == e.fingerId; });
    if (e.type == SDL_FINGERDOWN) {
        if (known != fingers_.end()) return;
        // With ids 0 and 2 in use, the next finger gets 1.
        int id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
        fingers_.push_back({e.touchId, e.fingerId, id});
        out.push_back(Event(Type::TouchDown, at, id));
        // The first finger down is the pointer, as long as the mouse is not already pressing.
        if (pointerFinger_ < 0 && !mouseHeld_) {
            pointerFinger_ = id;
            out.push_back(Event(Type::PointerDown, at));
        }
        return;
    }
    // A finger that came down before the window had it is not ours to follow.
    if (known == fingers_.end()) return;
    // Copied out because `known` is no longer valid after the erase below.
    int id = known->id;
    bool up = e.type == SDL_FINGERUP;
    out.push_back(Event(up ? Type::TouchUp : Type::TouchMove, at, id));
    if (id == pointerFinger_) out.push_back(Event(up ? Type::PointerUp : Type::PointerMove, at));
    if (up) {
        // The pointer is not handed to a finger still down. If fingers 0 and 1 are down and 0
        // lifts, finger 1 goes on as a touch only, and the next finger to land takes id 0 and,
        // unless the mouse is held, the pointer.
        if (id == pointerFinger_) pointerFinger_ = -1;
        fingers_.erase(known);
    }
}

}  // namespace tessera
