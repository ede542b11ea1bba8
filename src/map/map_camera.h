#pragma once
// The map's camera: dragged with one finger (or the mouse, which the desktop has instead of
// touches), gliding on after release, scrolled by the mouse wheel, and never showing anything
// outside its bounds.
#include "platform/behaviour.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tessera {

class Camera;

/// An axis-aligned rectangle in world units.
struct Bounds2D {
    Vec2 min{-1e6f, -1e6f};
    Vec2 max{1e6f, 1e6f};
};

class MapCamera : public Behaviour {
public:
    Vec2 _prevPosition;  ///< last contact position, screen pixels
    /// The camera whose view moves; the one on this object when not set.
    Ref<::tessera::Camera> Camera;
    /// The world rectangle the view stays inside.
    Bounds2D Bounds;
    /// Last drag step in screen pixels (previous minus current contact); the glide's velocity.
    Vec2 deltaV;
    bool touched = false;

    /// Places the view at (x, y), kept inside the bounds; z stays.
    void SetPosition(Vec2 position);
    /// The point nearest `v` at which the whole view lies inside the bounds (the upper limit wins
    /// when the bounds are narrower than the view).
    Vec2 ApplyBounds(Vec2 v) const;
    /// The contact on the screen has travelled far enough to be a drag of the map, not a tap, so
    /// a marker under it must not take the release as a click.
    bool IsDragging() const;

    void Update() override;
    void LateUpdate() override;

private:
    ::tessera::Camera* camera() const;
    void Follow(Touch::Phase phase, Vec2 position);
    bool FollowMouse();
    void Drag(Vec2 from, Vec2 to);
    void Glide(float dt);
    /// The wheel turned `notches`: the view moves as a page scrolls, up for a turn away.
    void Scroll(Vec2 notches);

    float travel_ = 0;    ///< screen pixels moved since the contact began
    float stillFor_ = 0;  ///< seconds the contact has stood still since it last moved
};

}  // namespace tessera
