#pragma once
// The camera behaviour of the map: where the map is looked at from. Only placing it exists yet.
#include "platform/behaviour.h"
#include "platform/math.h"

namespace tessera {

class MapCamera : public Behaviour {
public:
    /// Moves the camera to (x, y), keeping its distance from the scene.
    void SetPosition(Vec2 position);
};

}  // namespace tessera
