#pragma once
// A burst of bright bits thrown out from behind a window's panel as it lands: the pictures are made
// once with the window (its children), and fly again each time the window opens. The flight is a
// fixed pattern on unscaled time, so it plays the same on every screen and in a paused game, and it
// draws nothing from the game's random source.
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace tessera {

/// Sits on a widget group whose children are the bits, each an image at the group's centre.
class Confetti : public Behaviour {
public:
    float delay = 0.3f;     ///< seconds from the opening to the burst
    float lifetime = 2.4f;  ///< seconds a bit flies before it has faded
    float speed = 1100;     ///< reference pixels a second at the burst, for the fastest bit
    float drag = 2.4f;      ///< the speed falls by e every 1/drag seconds
    float gravity = 420;    ///< reference pixels a second, squared

    void OnEnable() override;
    void Update() override;

    /// Where bit `index` of `count` is `t` seconds after the burst, from the group's centre.
    Vec2 Offset(int index, int count, float t) const;

private:
    double openedAt_ = 0;
};

}  // namespace tessera
