#pragma once
// Keeps a backdrop covering the whole view, whatever the screen's shape: scaled up until it spans
// both the view's width and its height, and centred on its own place.
#include "platform/behaviour.h"

namespace tessera {

/// Sits on an object with a SpriteRenderer.
class CoverScreen : public Behaviour {
public:
    /// The backdrop is never shown smaller than this, so a picture drawn to be seen up close keeps
    /// its look on the screens it already covered.
    float leastScale = 0;

    void LateUpdate() override;
};

}  // namespace tessera
