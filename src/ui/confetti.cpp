#include "ui/confetti.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/time.h"

namespace tessera {

namespace {

// Turning each bit by the golden angle from the last spreads any number of them evenly round the
// circle without a visible pattern.
constexpr float kGoldenAngle = 2.39996323f;

/// A share 0.55 .. 1 of the full speed that differs from bit to bit.
float SpeedShare(int index) { return 0.55f + 0.45f * float((index * 37 + 11) % 100) / 99.0f; }

}  // namespace

void Confetti::OnEnable() {
    openedAt_ = Time::unscaledTime();
    for (GameObject* bit : gameObject().children()) bit->SetActive(false);
}

Vec2 Confetti::Offset(int index, int count, float t) const {
    const float angle = kGoldenAngle * float(index) + 0.3f * float(count);
    const float v = speed * SpeedShare(index);
    const float travelled = v * (1 - std::exp(-drag * t)) / drag;
    return Vec2{std::cos(angle), std::sin(angle)} * travelled - Vec2{0, 0.5f * gravity * t * t};
}

void Confetti::Update() {
    const float t = float(Time::unscaledTime() - openedAt_) - delay;
    const auto& bits = gameObject().children();
    const int count = int(bits.size());
    for (int i = 0; i < count; ++i) {
        GameObject* bit = bits[size_t(i)];
        const bool flying = t >= 0 && t < lifetime;
        if (bit->activeSelf() != flying) bit->SetActive(flying);
        if (!flying) continue;
        const Vec2 at = Offset(i, count, t);
        bit->transform().localPosition = {at.x, at.y, 0};
        bit->transform().localRotation = float(i % 2 == 0 ? 1 : -1) * 360.0f * t * SpeedShare(i);
        if (auto* look = bit->GetComponent<Graphic>()) look->color.a = 1 - (t / lifetime) * (t / lifetime);  // bright for most of the flight
    }
}

}  // namespace tessera
