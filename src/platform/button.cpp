#include "platform/button.h"

namespace tessera {

namespace {

constexpr Color kPressedTint{0.8f, 0.8f, 0.8f, 1};
constexpr float kPressedScale = 0.95f;
constexpr Color kDisabledTint{0.55f, 0.55f, 0.55f, 0.75f};

}  // namespace

Color Button::lookTint() const {
    if (!interactable) return kDisabledTint;
    return pressedOver() ? kPressedTint : Color::White();
}

float Button::lookScale() const {
    return interactable && pressedOver() ? kPressedScale : 1.0f;
}

void Button::Click() {
    // Copied, so that a callback that rebinds the button does not pull the list from under the loop.
    auto callbacks = onClick;
    for (auto& callback : callbacks)
        if (callback) callback();
}

}  // namespace tessera
