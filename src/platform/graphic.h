#pragma once
// Anything drawn with a tint: sprites in the world and widgets on the overlay. Colour curves of
// animation clips act on the first Graphic of their target object.
#include "platform/behaviour.h"
#include "platform/math.h"

namespace tessera {

class Graphic : public Behaviour {
public:
    Color color = Color::White();
};

}  // namespace tessera
