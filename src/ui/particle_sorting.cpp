/*
 * Sets the effect's layer and order once at Awake; later changes to sortingOrder have no effect.
 */
#include "ui/particle_sorting.h"

#include "platform/game_object.h"
#include "platform/particles.h"

namespace tessera {

void ParticleSorting::Awake() {
    auto* particles = gameObject().GetComponent<ParticleSystem>();
    if (!particles) return;
    particles->sortingLayer = 0;
    particles->sortingOrder = sortingOrder;
}

}  // namespace tessera
