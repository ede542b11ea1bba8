#pragma once
// 2D bodies for flying debris and 2D colliders for hit tests: what is under the pointer, and the
// pointer events (enter, exit, down, up, click) that reach the behaviours of the object hit.
#include <cstdint>
#include <functional>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace tessera {

class Engine;

/// How a force given to AddForce changes a body's velocity.
enum class ForceMode2D {
    Force,    ///< spread over the next fixed step: the velocity changes by force / mass × step
    Impulse,  ///< at once: the velocity changes by force / mass
};

/// A body under gravity, integrated on every fixed step. It has no collisions: the game only
/// throws things off the board.
class Rigidbody2D : public Behaviour {
public:
    /// Multiplies the gravity the body falls with; 0 floats.
    float gravityScale = 1;
    /// What a force is divided by; impulses move a heavy body less.
    float mass = 1;
    float drag = 0;             ///< fraction of the velocity lost per second
    float angularDrag = 0.05f;  ///< fraction of the spin lost per second
    Vec2 velocity;              ///< world units per second
    float angularVelocity = 0;  ///< degrees per second, counter-clockwise

    /// Pushes the body, in world axes.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// A force given in the body's own axes (x along its rotated right, y along its rotated up).
    void AddRelativeForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    void EngineFixedStep(float dt) override;

private:
    Vec2 pendingForce_;
};

/// A shape for hit tests, placed by its object's world position, rotation and scale. Only active
/// and enabled colliders are hit.
class Collider2D : public Behaviour {
public:
    /// Takes the next creation serial, which breaks ties of OverlapPoint.
    Collider2D();
    Vec2 offset;  ///< the shape's centre in the object's own axes
    /// The point `world` lies inside the shape as its object places it now.
    virtual bool OverlapPoint(Vec2 world) const = 0;

    /// Colliders made later are hit first among equals.
    uint64_t creationOrder() const { return creationOrder_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t creationOrder_;
};

/// A rectangle of `size` around the object's centre plus `offset`, turned with it.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};  ///< world units before the object's scale
    bool OverlapPoint(Vec2 world) const override;
};

/// A circle around the object's centre plus `offset`.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  ///< world units, times the larger of the object's x and y scale
    bool OverlapPoint(Vec2 world) const override;
};

/// The physics settings and queries shared by every body and collider.
struct Physics2D {
    /// World units per second per second, as every body falls.
    static constexpr Vec2 gravity{0, -9.81f};
    /// The collider of the running scene under `world`: the one nearest the camera (smallest world
    /// z), and of equals the one created last. Null when there is none.
    static Collider2D* OverlapPoint(Vec2 world);
};

/// Lets the widget overlay keep presses from reaching the world below it: while `blocker` answers
/// true, no collider is under the pointer. It must reach the running engine through Engine::Get(),
/// since it outlives any one engine.
void SetPointerBlocker(std::function<bool()> blocker);

/// Sends pointer events to the objects of colliders under the pointer, in the input phase: enter
/// and exit as the pointer moves over them, down on a press, up to the pressed object on release
/// (wherever that is), and click when the release is over the same collider as the press.
void InstallPointerSystem(Engine& engine);

}  // namespace tessera
