#include "platform/transform.h"

#include <cmath>
#include <array>
#include <bit>

#include "platform/game_object.h"

namespace tessera {

namespace {

// Stamps only grow, so a parent's stamp names one computed placement even if the parent object is
// freed and another takes its address.
uint64_t g_lastStamp = 0;
// The hold under way, or 0; each hold has a number of its own, so a check made in an earlier one
// counts for nothing.
uint64_t g_hold = 0;
uint64_t g_lastHold = 0;

/// Bit for bit, so that a change of the sign of a zero, or a NaN, is recomputed just as before.
bool SameBits(const Transform::Local& a, const Transform::Local& b) {
    using Bits = std::array<uint32_t, 7>;
    // The cast needs equal sizes, so a field added to Local fails to compile until the array
    // length matches.
    return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

TransformsHeldStill::TransformsHeldStill() : outermost_(g_hold == 0) {
    if (outermost_) g_hold = ++g_lastHold;
}

TransformsHeldStill::~TransformsHeldStill() {
    if (outermost_) g_hold = 0;
}

const Transform::World& Transform::world() const {
    if (g_hold != 0 && checkedInHold_ == g_hold) return world_;
    checkedInHold_ = g_hold;
    const Transform* p = parent();
    const World* parentWorld = p ? &p->world() : nullptr;
    const uint64_t parentStamp = p ? p->stamp_ : 0;
    const Local now{localPosition, localRotation, localScale};
    if (stamp_ != 0 && p == seenParent_ && parentStamp == seenParentStamp_ && SameBits(now, seen_)) return world_;
    if (parentWorld) {
        world_.rotation = parentWorld->rotation + localRotation;
        world_.scale = {parentWorld->scale.x * localScale.x, parentWorld->scale.y * localScale.y,
                        parentWorld->scale.z * localScale.z};
        world_.position = p->PointIn(*parentWorld, localPosition);
    } else {
        world_.rotation = localRotation;
        world_.scale = localScale;
        world_.position = localPosition;
    }
    world_.cos = std::cos(world_.rotation * kDegToRad);
    world_.sin = std::sin(world_.rotation * kDegToRad);
    seen_ = now;
    seenParent_ = p;
    seenParentStamp_ = parentStamp;
    stamp_ = ++g_lastStamp;
    return world_;
}

// Scales, then rotates, then moves: local (1, 0) under scale 2, a quarter turn and position (5, 0)
// lands at (5, 2).
Vec3 Transform::PointIn(const World& w, Vec3 local) const {
    Vec3 scaled{local.x * w.scale.x, local.y * w.scale.y, local.z * w.scale.z};
    return w.position + Vec3{scaled.x * w.cos - scaled.y * w.sin, scaled.x * w.sin + scaled.y * w.cos, scaled.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const { return PointIn(world(), local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return PointFrom(this->world(), world); }

Vec3 Transform::PointFrom(const World& w, Vec3 world) const {
    Vec3 d = world - w.position;
    // The inverse turn: cosine and sine of the negated angle, which the placement already holds.
    const float c = w.cos, s = -w.sin;
    Vec3 r{d.x * c - d.y * s, d.x * s + d.y * c, d.z};
    auto div = [](float v, float by) { return by == 0 ? 0.0f : v / by; };
    return {div(r.x, w.scale.x), div(r.y, w.scale.y), div(r.z, w.scale.z)};
}

bool Transform::LocalPointOf(Vec2 world, Vec2& local) const {
    const World& w = this->world();
    if (w.scale.x == 0 || w.scale.y == 0) return false;
    local = PointFrom(w, Vec3(world.x, world.y, w.position.z)).xy();
    return true;
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    const World& w = world();
    return {local.x * w.cos - local.y * w.sin, local.x * w.sin + local.y * w.cos};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

// Under a parent turned by 30 degrees, asking for 90 stores a local 60.
void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    localRotation = p ? worldDegrees - p->rotation() : worldDegrees;
}

// Walks to the root on every call, since settle factors are not part of the stamped placement.
Vec2 Transform::lossySettleScale() const {
    Vec2 settle = settleScale;
    for (const Transform* up = parent(); up; up = up->parent()) settle = Times(settle, up->settleScale);
    return settle;
}

}  // namespace tessera
