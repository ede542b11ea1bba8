#pragma once
// Where an object sits: local position, rotation about the view axis (degrees, counter-clockwise
// with y up) and scale, relative to the parent object.
#include "platform/math.h"

namespace tessera {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition;
    float localRotation = 0;  ///< degrees about z
    Vec3 localScale = Vec3::one();

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 position() const;  ///< world position
    void SetPosition(Vec3 world);
    float rotation() const;  ///< world rotation about z, degrees
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;

    /// A point of this object's frame in world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// A direction of this object's frame (rotation only) in world space.
    Vec2 TransformDirection(Vec2 local) const;

private:
    GameObject& owner_;
};

}  // namespace tessera
