#pragma once
// One segment of a uniform Catmull-Rom curve: it runs from the second control point (t = 0) to the
// third (t = 1), and the first and fourth bend it so that consecutive segments join smoothly.
#include <array>

#include "platform/math.h"

namespace tessera {

class SplineCurve {
public:
    std::array<Vec2, 4> _points{};

    void ApplyPoints(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) { _points = {p1, p2, p3, p4}; }
    /// The point at t (0 … 1) of the stored segment.
    Vec2 GetPoint(float t) const { return GetPoint(_points[0], _points[1], _points[2], _points[3], t); }
    static Vec2 GetPoint(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t);
};

}  // namespace tessera
