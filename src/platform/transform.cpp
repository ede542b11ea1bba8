#include "platform/transform.h"

#include <cmath>

#include "platform/game_object.h"

namespace tessera {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    float c = std::cos(rotation() * kDegToRad), s = std::sin(rotation() * kDegToRad);
    Vec3 scale = lossyScale();
    Vec3 scaled{local.x * scale.x, local.y * scale.y, local.z * scale.z};
    return position() + Vec3{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 d = world - position();
    float c = std::cos(-rotation() * kDegToRad), s = std::sin(-rotation() * kDegToRad);
    Vec3 scale = lossyScale();
    Vec3 r{d.x * c - d.y * s, d.x * s + d.y * c, d.z};
    auto div = [](float v, float by) { return by == 0 ? 0.0f : v / by; };
    return {div(r.x, scale.x), div(r.y, scale.y), div(r.z, scale.z)};
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    float c = std::cos(rotation() * kDegToRad), s = std::sin(rotation() * kDegToRad);
    return {local.x * c - local.y * s, local.x * s + local.y * c};
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    localRotation = p ? worldDegrees - p->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale;
    Vec3 ps = p->lossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

}  // namespace tessera
