#pragma once
// Anything drawn with a tint: sprites in the world and widgets on the overlay. Colour curves of
// animation clips act on the first Graphic of their target object.
#include "platform/behaviour.h"
#include "platform/math.h"

namespace tessera {

/// The base of whatever is drawn with a tint, so colour curves and fades reach sprites and widgets alike.
class Graphic : public Behaviour {
public:
    /// Multiplies the picture's colours; alpha 0 hides it.
    Color color = Color::White();
};

}  // namespace tessera
