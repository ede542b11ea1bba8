#pragma once
// Keeps a part along the top of the screen (the map's plates, its settings button) clear of a
// tall phone's notch and rounded corners: it stands lower by the layout's top inset on such a
// screen, and back at its own place when the window turns to another shape.
#include "platform/behaviour.h"

namespace tessera {

class GameObject;

/// Sits on a widget anchored to the top of its overlay.
class NotchClearance : public Behaviour {
public:
    /// The part's own offset from its anchor, reference pixels, on a screen without a notch.
    float offsetY = 0;

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

/// Adds a clearance to `part`, keeping the offset it has now as its own.
void KeepClearOfNotch(GameObject& part);

}  // namespace tessera
