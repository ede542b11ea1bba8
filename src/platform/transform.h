#pragma once
// Where an object sits: local position, rotation about the view axis (degrees, counter-clockwise
// with y up) and scale, relative to the parent object.
#include <cstdint>

#include "platform/math.h"

namespace tessera {

class GameObject;

/// Where an object sits, turns and how big it is, relative to its parent; world values are derived.
class Transform {
public:
    /// The transform of `owner`, at its parent's origin, unturned and at scale 1.
    explicit Transform(GameObject& owner) : owner_(owner) {}

    /// Relative to the parent: world units for objects in the scene, reference pixels for widgets.
    Vec3 localPosition;
    float localRotation = 0;  ///< degrees about z
    /// Relative to the parent's scale; children shrink and grow with it.
    Vec3 localScale = Vec3::one();
    /// What the animation playing on the local scale will multiply it by once it settles (1 when
    /// none does): a window popping in from half its size to full, 2 at its start. Pictures are
    /// made for the settled size, not again at each step of a pop.
    Vec2 settleScale{1, 1};

    /// The object it places.
    GameObject& gameObject() const { return owner_; }
    /// The parent's transform; null for a root object.
    Transform* parent() const;

    Vec3 position() const { return world().position; }  ///< world position
    /// Moves the object so that its world position is `world`, whatever its parent.
    void SetPosition(Vec3 world);
    float rotation() const { return world().rotation; }  ///< world rotation about z, degrees
    /// Turns the object so that its world rotation is `worldDegrees`.
    void SetRotation(float worldDegrees);
    /// The world scale: the local scales of the object and its parents multiplied (rotation ignored).
    Vec3 lossyScale() const { return world().scale; }
    /// The settle factors of this object and its parents together.
    Vec2 lossySettleScale() const;

    /// A point of this object's frame in world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    /// A world point in this object's frame.
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// A world point, at this object's own depth, in this object's frame: what a hit test asks.
    /// False when the object is flattened to nothing along x or y, so that no point lies inside.
    bool LocalPointOf(Vec2 world, Vec2& local) const;
    /// A direction of this object's frame (rotation only) in world space.
    Vec2 TransformDirection(Vec2 local) const;

    /// What a cached world placement was computed from.
    struct Local {
        /// The local position it came from.
        Vec3 position;
        /// The local rotation it came from.
        float rotation = 0;
        /// The local scale it came from.
        Vec3 scale;
    };

private:
    /// The world placement and the rotation's cosine and sine, as every query needs them.
    struct World {
        Vec3 position;
        float rotation = 0;
        Vec3 scale;
        float cos = 1, sin = 0;
    };
    /// The world placement, recomputed only when this transform's local values or a parent's world
    /// placement changed since it was last computed (the local fields are written directly, so each
    /// query compares them with the ones the cache was made from).
    const World& world() const;
    Vec3 PointIn(const World& w, Vec3 local) const;
    Vec3 PointFrom(const World& w, Vec3 world) const;

    GameObject& owner_;
    mutable World world_;
    mutable Local seen_;
    mutable const Transform* seenParent_ = nullptr;
    mutable uint64_t seenParentStamp_ = 0;
    /// Unique over the run for each computed placement; 0 before the first.
    mutable uint64_t stamp_ = 0;
    /// The hold (TransformsHeldStill) in which the placement was last checked; 0 outside any.
    mutable uint64_t checkedInHold_ = 0;
};

/// While one lives, a world placement checked once is taken as it is: for a query that reads many
/// transforms and writes none (which collider lies under a point), so that the parents they share
/// are checked once in all rather than once for each child. Holds may nest.
class TransformsHeldStill {
public:
    /// Starts a hold: placements read from here on are kept until the last hold ends.
    TransformsHeldStill();
    ~TransformsHeldStill();
    TransformsHeldStill(const TransformsHeldStill&) = delete;
    TransformsHeldStill& operator=(const TransformsHeldStill&) = delete;

private:
    bool outermost_;
};

}  // namespace tessera
