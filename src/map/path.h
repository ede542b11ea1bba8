#pragma once
// The map's path: the ordered points the figure walks through. Every level marker's pivot is one
// of them, so a walk between two levels passes every level on the way.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;

class Path : public Behaviour {
public:
    std::vector<Ref<GameObject>> Waypoints;
    /// Walks follow a Catmull-Rom curve through the points instead of straight segments.
    bool IsCurved = false;

    /// The four control points of the curve segment that starts at `baseInd` in the walking
    /// direction; all but the second are kept on the path, so its ends repeat their own point.
    std::array<int32_t, 4> GetSplinePointIndexes(int32_t baseInd, bool isForwardDirection) const;
    /// Straight length in x and y from waypoint `startInd` to the next one (the last wraps to the
    /// first); 0 on a path with fewer than two points or an index off the path.
    float GetLength(int32_t startInd) const;
    /// Index of `waypoint` in Waypoints, or -1 when it is not on the path.
    int32_t IndexOf(const GameObject* waypoint) const;
    /// The waypoint's position in x and y; (0, 0) for an index off the path or a point that is gone.
    Vec2 PointAt(int32_t index) const;
    int32_t count() const { return int32_t(Waypoints.size()); }
};

/// The same path under the second name the map's layout uses.
class PathMap : public Path {};

}  // namespace tessera
