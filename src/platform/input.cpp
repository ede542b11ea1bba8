#include "platform/input.h"

#include <algorithm>

#include "platform/engine.h"

namespace tessera {

void Input::BeginFrame() {
    pointerDown_ = pointerUp_ = pointerMoved_ = altDown_ = false;
    wheel_ = {};
    keyDown_.fill(false);
    keyUp_.fill(false);
    // Touches that ended last frame are gone; the others stand still until an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = Touch::Phase::Stationary;
        t.deltaPosition = {};
    }
    auto touch = [this](int finger) -> Touch* {
        for (Touch& t : touches_)
            if (t.fingerId == finger) return &t;
        return nullptr;
    };
    // A press is seen where it happened: the move of a quick flick that came in the same frame,
    // and a second press, wait for the next frame with the rest of the queue, in its order. (A
    // release may share the press's frame: that is a tap.)
    size_t applied = 0;
    for (; applied < queued_.size(); ++applied) {
        const InputEvent& e = queued_[applied];
        // A key let go in the frame it went down is still held in that frame, so Control+Z typed
        // faster than a frame reads as Z pressed with Control held.
        const bool waits = (e.type == InputEvent::Type::PointerDown && (pointerDown_ || pointerUp_)) ||
                           (e.type == InputEvent::Type::PointerMove && pointerDown_) ||
                           (e.type == InputEvent::Type::KeyUp && e.key != Key::Count && keyDown_[size_t(e.key)]);
        if (waits) break;
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                pointer_ = e.position;
                pointerDown_ = pointerHeld_ = true;
                break;
            case InputEvent::Type::PointerMove:
                pointerMoved_ = pointerMoved_ || !(pointer_ == e.position);
                pointer_ = e.position;
                break;
            case InputEvent::Type::PointerUp:
                pointer_ = e.position;
                pointerUp_ = true;
                pointerHeld_ = false;
                break;
            case InputEvent::Type::TouchDown:
                if (!touch(e.finger)) touches_.push_back({e.finger, e.position, {}, Touch::Phase::Began});
                break;
            case InputEvent::Type::TouchMove:
                if (Touch* t = touch(e.finger)) {
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    if (t->phase != Touch::Phase::Began) t->phase = Touch::Phase::Moved;
                }
                break;
            case InputEvent::Type::TouchUp:
                if (Touch* t = touch(e.finger)) {
                    t->position = e.position;
                    t->phase = Touch::Phase::Ended;
                }
                break;
            case InputEvent::Type::KeyDown:
                if (e.key != Key::Count) {
                    keyDown_[size_t(e.key)] = !keyHeld_[size_t(e.key)];
                    keyHeld_[size_t(e.key)] = true;
                }
                break;
            case InputEvent::Type::Wheel: wheel_ += e.position; break;
            case InputEvent::Type::AltDown:
                pointer_ = e.position;
                altDown_ = altHeld_ = true;
                break;
            case InputEvent::Type::AltUp:
                pointer_ = e.position;
                altHeld_ = false;
                break;
            case InputEvent::Type::KeyUp:
                if (e.key != Key::Count) {
                    keyUp_[size_t(e.key)] = true;
                    keyHeld_[size_t(e.key)] = false;
                }
                break;
        }
    }
    queued_.erase(queued_.begin(), queued_.begin() + long(applied));
}

Vec2 Input::mousePosition() { return Engine::Get().input().pointer(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Engine::Get().input().pointerDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && Engine::Get().input().pointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Engine::Get().input().pointerUp(); }
Vec2 Input::mouseScrollDelta() { return Engine::Get().input().wheel(); }
int Input::touchCount() { return int(Engine::Get().input().touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& all = Engine::Get().input().touches();
    return index >= 0 && index < int(all.size()) ? all[size_t(index)] : Touch{};
}
bool Input::GetKeyDown(Key key) { return Engine::Get().input().keyDown(key); }
bool Input::GetKey(Key key) { return Engine::Get().input().keyHeld(key); }
bool Input::GetKeyUp(Key key) { return Engine::Get().input().keyUp(key); }

}  // namespace tessera
