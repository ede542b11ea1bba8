#include "map/map_camera.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/widget_input.h"

namespace tessera {

namespace {

// A glide moves the view by this fraction of the last drag step each frame.
constexpr float kGlideStep = 1.0f / 30.0f;
// How fast a glide dies away, per second.
constexpr float kGlideDecay = 10.0f;
// A contact that moved more than this share of the screen height is dragging the map.
constexpr float kTapSlop = 0.02f;
// A contact that stood still this long has stopped the map: its release must not throw it on. One
// frame without a move is not a stop, as pointer events and frames do not always pair up.
constexpr float kStopAfter = 0.05f;
// One notch of the wheel moves the view by this share of its height: a few markers' worth.
constexpr float kScrollPerNotch = 0.15f;

}  // namespace

::tessera::Camera* MapCamera::camera() const {
    if (::tessera::Camera* set = Camera.get()) return set;
    return gameObject().GetComponent<::tessera::Camera>();
}

Vec2 MapCamera::ApplyBounds(Vec2 v) const {
    const ::tessera::Camera* view = camera();
    const Engine& engine = Engine::Get();
    if (!view || engine.screenHeight() <= 0) return v;
    const float h = view->orthographicSize;
    const float w = h * float(engine.screenWidth()) / float(engine.screenHeight());
    return {std::min(std::max(v.x, Bounds.min.x + w), Bounds.max.x - w),
            std::min(std::max(v.y, Bounds.min.y + h), Bounds.max.y - h)};
}

void MapCamera::SetPosition(Vec2 position) {
    const Vec2 bounded = ApplyBounds(position);
    Vec3& p = transform().localPosition;
    p.x = bounded.x;
    p.y = bounded.y;
}

bool MapCamera::IsDragging() const {
    return touched && travel_ > kTapSlop * float(Engine::Get().screenHeight());
}

void MapCamera::Update() {
    const int touches = Input::touchCount();
    if (touches == 1) {
        const Touch touch = Input::GetTouch(0);
        Follow(touch.phase, touch.position);
    } else if (touches == 0 && FollowMouse()) {
    } else if (!touched) {
        Glide(Engine::Get().time().deltaTime);
    }
    if (const Vec2 notches = Input::mouseScrollDelta(); !touched && !(notches == Vec2{})) Scroll(notches);
}

// The bounds hold after drags and glides alike, and after anything else that moved the camera.
void MapCamera::LateUpdate() {
    SetPosition(transform().localPosition.xy());
}

void MapCamera::Follow(Touch::Phase phase, Vec2 position) {
    switch (phase) {
        case Touch::Phase::Began:
            touched = true;
            deltaV = {};
            _prevPosition = position;
            travel_ = 0;
            stillFor_ = 0;
            break;
        case Touch::Phase::Moved:
            Drag(_prevPosition, position);
            deltaV = _prevPosition - position;
            travel_ += deltaV.magnitude();
            _prevPosition = position;
            stillFor_ = 0;
            break;
        case Touch::Phase::Stationary:
            stillFor_ += Engine::Get().time().deltaTime;
            if (stillFor_ >= kStopAfter) deltaV = {};
            break;
        case Touch::Phase::Ended:
            touched = false;
            break;
        default:
            break;
    }
}

// The mouse stands in for the one finger while no finger is on the screen; false when it is not
// pressed, released or held in this frame.
bool MapCamera::FollowMouse() {
    const Input& input = Engine::Get().input();
    if (!input.pointerDown() && !input.pointerHeld() && !input.pointerUp()) return false;
    const Vec2 at = input.pointer();
    if (input.pointerDown())
        Follow(Touch::Phase::Began, at);
    else if (input.pointerMoved())
        Follow(Touch::Phase::Moved, at);
    else if (input.pointerHeld())
        Follow(Touch::Phase::Stationary, at);
    if (input.pointerUp()) Follow(Touch::Phase::Ended, at);
    return true;
}

void MapCamera::Drag(Vec2 from, Vec2 to) {
    if (IsPointerOverWidget()) return;
    const ::tessera::Camera* view = camera();
    if (!view) return;
    const Vec2 shift =
        view->ScreenToWorldPoint({from.x, from.y, 0}).xy() - view->ScreenToWorldPoint({to.x, to.y, 0}).xy();
    SetPosition(transform().localPosition.xy() + shift);
}

void MapCamera::Scroll(Vec2 notches) {
    // A wheel over a window or the map's bars is theirs, as a drag there would be.
    if (IsPointerOverWidget()) return;
    const ::tessera::Camera* view = camera();
    if (!view) return;
    deltaV = {};  // the wheel stops a glide, as a finger would
    const float step = 2 * view->orthographicSize * kScrollPerNotch;
    SetPosition(transform().localPosition.xy() + notches * step);
}

void MapCamera::Glide(float dt) {
    // Kept within 0 … 1 so a long frame stops the glide instead of throwing the map backwards.
    deltaV = deltaV * Clamp01(1 - dt * kGlideDecay);
    transform().localPosition += Vec3(deltaV.x * kGlideStep, deltaV.y * kGlideStep, 0);
}

}  // namespace tessera
