/*
 * Moves the figure along the path frame by frame until it reaches the chosen waypoint, then runs
 * the caller's action. Move checks the request, places the figure at the start and calls
 * TakeNextWaypoint, which either ends the walk or steps `_nextInd` by one towards `_finishInd`.
 * Update then advances towards that waypoint and calls TakeNextWaypoint again on arrival. On a
 * curved path each step also loads the segment's control points and duration.
 */
#include "map/waypoints_mover.h"

#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"

namespace tessera {

void WaypointsMover::Move(GameObject* from, GameObject* to, std::function<void()> finishedAction) {
    if (_isRunning) return;
    _finishedAction = std::move(finishedAction);
    const ::tessera::Path* path = Path.get();
    const int32_t start = path ? path->IndexOf(from) : -1, finish = path ? path->IndexOf(to) : -1;
    const bool canWalk = start >= 0 && finish >= 0 && std::isfinite(Speed) && Speed > 0;
    if (!canWalk) {
        Log(start < 0 || finish < 0
                ? std::string("Can't walk between points that are not both on the path; the figure is placed "
                              "at its target.")
                : "Can't walk at speed " + std::to_string(Speed) + "; the figure is placed at its target.");
        if (to) PlaceAt(to->transform().position().xy());
        Finish();
        return;
    }
    _nextInd = start;
    _finishInd = finish;
    _isForwardDirection = _nextInd < _finishInd;
    _splineT = 0;
    PlaceAt(path->PointAt(start));
    // Set before TakeNextWaypoint: when `from` and `to` are the same waypoint, that call finishes
    // the walk at once, inside Move, and must leave the flag false.
    _isRunning = true;
    TakeNextWaypoint();
}

void WaypointsMover::Stop() {
    _isRunning = false;
    _finishedAction = nullptr;
}

void WaypointsMover::Update() {
    if (!_isRunning || !Path) return;
    const float dt = Engine::Get().time().deltaTime;
    if (Path->IsCurved)
        WalkCurve(dt);
    else
        WalkStraight(dt);
}

void WaypointsMover::WalkCurve(float dt) {
    // A segment without length has a `_partTime` of 0; adding 2 pushes progress past 1, so it
    // completes in this frame with no division by zero.
    _splineT += _partTime > 0 ? dt / _partTime : 2.0f;
    if (_splineT <= 1) {
        PlaceAt(_splineCurve.GetPoint(_splineT));
        return;
    }
    // The segment is done: the figure stands exactly on its waypoint, so a walk never ends short
    // of the marker by the last frame's leftover progress.
    PlaceAt(Path->PointAt(_nextInd));
    _splineT = 0;
    TakeNextWaypoint();
}

void WaypointsMover::WalkStraight(float dt) {
    const Vec2 target = Path->PointAt(_nextInd);
    const Vec2 here = transform().position().xy();
    const float distance = (target - here).magnitude(), step = Speed * dt;
    // Compared before the direction is taken: a figure already on its target has none.
    if (distance <= step) {
        PlaceAt(target);
        // At most one waypoint is taken per frame; what is left of the step is dropped.
        TakeNextWaypoint();
    } else {
        PlaceAt(here + (target - here) / distance * step);
    }
}

void WaypointsMover::TakeNextWaypoint() {
    if (_nextInd == _finishInd) {
        Finish();
        return;
    }
    _nextInd += _isForwardDirection ? 1 : -1;
    if (Path->IsCurved) UpdateCurvePoints();
}

void WaypointsMover::UpdateCurvePoints() {
    const int32_t n = Path->count();
    if (n == 0) return;
    // The waypoint just left: heading for 3, it is 2 when walking forward and 4 when walking
    // backward.
    const int32_t from = (_nextInd + (_isForwardDirection ? -1 : 1) + n) % n;
    const auto ids = Path->GetSplinePointIndexes(from, _isForwardDirection);
    _splineCurve.ApplyPoints(Path->PointAt(ids[0]), Path->PointAt(ids[1]), Path->PointAt(ids[2]),
                             Path->PointAt(ids[3]));
    _partTime = GetPartPassTime(_nextInd);
}

float WaypointsMover::GetPartPassTime(int32_t targetInd) const {
    const int32_t n = Path->count();
    if (n == 0) return 0;
    // GetLength(i) measures from i to i + 1, so the stretch between 2 and 3 is segment 2 both
    // ways: target 3 minus 1 forward, target 2 itself backward.
    const int32_t segment = _isForwardDirection ? (targetInd - 1 + n) % n : targetInd;
    // The straight length is used for the curve too, so the pace on a bend only approximates
    // Speed.
    return Path->GetLength(segment) / Speed;
}

void WaypointsMover::PlaceAt(Vec2 point) {
    Transform& t = transform();
    t.SetPosition({point.x, point.y, t.position().z});
}

void WaypointsMover::Finish() {
    _isRunning = false;
    // The action may start the next walk, so it is taken out before it runs.
    if (auto action = std::exchange(_finishedAction, nullptr)) action();
}

}  // namespace tessera
