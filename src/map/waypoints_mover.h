#pragma once
// Walks the map's figure from one waypoint of the path to another, one waypoint at a time, in
// straight lines or along the path's curve, and says when it has arrived.
#include <cstdint>
#include <functional>

#include "map/path.h"
#include "map/spline_curve.h"
#include "platform/behaviour.h"
#include "platform/ref.h"

namespace tessera {

class WaypointsMover : public Behaviour {
public:
    int32_t _nextInd = 0;    ///< the waypoint the figure heads for
    int32_t _finishInd = 0;  ///< the waypoint where the walk ends
    std::function<void()> _finishedAction;
    SplineCurve _splineCurve;  ///< the segment being walked, on a curved path
    float _splineT = 0;        ///< progress 0 … 1 on that segment
    float _partTime = 0;       ///< seconds the segment takes
    bool _isRunning = false;
    bool _isForwardDirection = true;
    Ref<::tessera::Path> Path;
    float Speed = 4;  ///< world units per second

    /// Walks from waypoint `from` to waypoint `to` and then calls `finishedAction` once. Dropped
    /// without a call while a walk runs. A walk that cannot be made (a point off the path, a speed
    /// not above 0) places the figure on `to` at once and still calls `finishedAction`, so the
    /// caller never waits for ever.
    void Move(GameObject* from, GameObject* to, std::function<void()> finishedAction);
    /// Ends a walk where the figure is, without its callback.
    void Stop();
    void Update() override;

private:
    void TakeNextWaypoint();
    void UpdateCurvePoints();
    float GetPartPassTime(int32_t targetInd) const;
    void WalkCurve(float dt);
    void WalkStraight(float dt);
    void PlaceAt(Vec2 point);
    void Finish();
};

}  // namespace tessera
