#pragma once
// Puts a particle effect in the default sorting layer at a chosen order, so an effect's sparks fly
// over the pieces they burst from (or under a window) whatever order its template was made with.
#include "platform/behaviour.h"

namespace tessera {

class ParticleSorting : public Behaviour {
public:
    /// Draw order within the default layer (scene data); above the pieces unless set otherwise.
    int sortingOrder = 3;

    /// Once, when the object first becomes active.
    void Awake() override;
};

}  // namespace tessera
