#pragma once
// The game's one random source. Every draw of every rule comes from here, so a seed replays a run.
#include <cstdint>

#include "platform/math.h"

namespace tessera {

/// The one source every random draw of the game takes from, so that a seed replays a whole run.
class Random {
public:
    /// A source started at `seed`; the engine seeds its own from --seed.
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    /// Starts the sequence again from `seed`: the same seed gives the same draws.
    void Seed(uint64_t seed);

    /// An integer from `min` to `max`, both included (the rules speak of "a random integer from a to
    /// b"). Returns `min` when max < min.
    int RangeInclusive(int min, int max);
    /// A float in [min, max].
    float Range(float min, float max);
    /// A float in [0, 1].
    float Value();
    /// A point inside the unit circle, uniform by area.
    Vec2 InsideUnitCircle();

private:
    uint32_t Next();
    uint64_t state_ = 0, inc_ = 0;
};

}  // namespace tessera
