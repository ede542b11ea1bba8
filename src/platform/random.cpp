#include "platform/random.h"

#include <cmath>

namespace tessera {

// PCG32: small, fast, and the same sequence on every compiler and standard library, which the
// standard distributions do not promise; a recorded run must replay on a phone too.
void Random::Seed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    Next();
    state_ += 0x853c49e6748fea9bULL + seed;
    Next();
}

uint32_t Random::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    auto rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::RangeInclusive(int min, int max) {
    if (max <= min) return min;
    uint64_t span = uint64_t(int64_t(max) - int64_t(min)) + 1;
    // Lemire's method without bias: reject the few draws that would favour low values.
    uint64_t threshold = (uint64_t(1) << 32) % span;
    for (;;) {
        uint64_t product = uint64_t(Next()) * span;
        if ((product & 0xffffffffu) >= threshold || span > 0xffffffffu)
            return int(int64_t(min) + int64_t(product >> 32));
    }
}

float Random::Value() { return float(Next() >> 8) / float(1u << 24); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 6.2831853f);
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace tessera
