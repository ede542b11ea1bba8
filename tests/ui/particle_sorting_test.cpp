#include "ui/particle_sorting.h"

#include <gtest/gtest.h>

#include "../engine_fixture.h"
#include "platform/game_object.h"
#include "platform/particles.h"

namespace tessera {
namespace {

using ParticleSortingTest = testing::EngineTest;

// The order is put on the effect once, when it first becomes active: an effect made hidden keeps
// its template's order until it is shown, and a later change of the field is not applied again.
TEST_F(ParticleSortingTest, SetsTheEffectsLayerAndOrderOnFirstActivation) {
    GameObject* shown = GameObject::Create("Sparks");
    ParticleSystem& shownSparks = shown->AddComponent<ParticleSystem>();
    shownSparks.sortingLayer = 2;
    shown->AddComponent<ParticleSorting>();
    EXPECT_EQ(shownSparks.sortingLayer, 0);
    EXPECT_EQ(shownSparks.sortingOrder, 3) << "the default order";

    GameObject* hidden = GameObject::Create("Later");
    hidden->SetActive(false);
    ParticleSystem& hiddenSparks = hidden->AddComponent<ParticleSystem>();
    hiddenSparks.sortingLayer = 1;
    auto& sorting = hidden->AddComponent<ParticleSorting>();
    sorting.sortingOrder = 7;
    EXPECT_EQ(hiddenSparks.sortingOrder, 0);
    hidden->SetActive(true);
    EXPECT_EQ(hiddenSparks.sortingLayer, 0);
    EXPECT_EQ(hiddenSparks.sortingOrder, 7);
    hidden->SetActive(false);
    sorting.sortingOrder = 9;
    hidden->SetActive(true);
    EXPECT_EQ(hiddenSparks.sortingOrder, 7);

    // Without a particle effect on its object it does nothing.
    GameObject::Create("Empty")->AddComponent<ParticleSorting>();
}

}  // namespace
}  // namespace tessera
