#pragma once
// A button: a press and a release over it while it is interactable is a click. It is pressed through
// the raycast targets of its own object and its children (its image, usually).
#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace tessera {

/// Turns a press and a release over its object's widgets into a click, for every button of the game.
class Button : public Behaviour {
public:
    /// Off: presses on it are taken (nothing below gets them) but never click, and it looks greyed.
    bool interactable = true;
    /// Run in order on every click. A callback may change this list; the change counts from the next
    /// click on.
    std::vector<std::function<void()>> onClick;

    /// Held down by the pointer, which is over it now.
    bool pressedOver() const { return held_ && over_; }
    /// What the button's object and children are drawn with: darker and a little smaller while
    /// pressed over it, greyed while not interactable.
    Color lookTint() const;
    /// The scale factor of that look: below 1 while pressed over, else 1.
    float lookScale() const;

    void OnDisable() override { held_ = over_ = false; }

private:
    friend class WidgetInput;
    void Click();

    bool held_ = false;
    bool over_ = false;
};

}  // namespace tessera
