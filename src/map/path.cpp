/*
 * Answers index, position and distance questions about the ordered waypoints for code that walks
 * them.
 */
#include "map/path.h"

#include <algorithm>

#include "platform/game_object.h"

namespace tessera {

std::array<int32_t, 4> Path::GetSplinePointIndexes(int32_t baseInd, bool isForwardDirection) const {
    const int32_t d = isForwardDirection ? 1 : -1;
    const int32_t last = std::max(0, count() - 1);
    auto onPath = [last](int32_t i) { return std::clamp(i, 0, last); };
    // On five points, forward from 3 gives {2, 3, 4, 4} and backward from 4 gives {4, 4, 3, 2}.
    return {onPath(baseInd - d), baseInd, onPath(baseInd + d), onPath(baseInd + 2 * d)};
}

float Path::GetLength(int32_t startInd) const {
    if (count() < 2 || startInd < 0 || startInd >= count()) return 0;
    // The modulo closes the path: on five points, index 4 measures from the last point back to
    // point 0.
    return (PointAt((startInd + 1) % count()) - PointAt(startInd)).magnitude();
}

int32_t Path::IndexOf(const GameObject* waypoint) const {
    if (!waypoint) return -1;
    // The first match wins if a waypoint is listed twice.
    for (int32_t i = 0; i < count(); ++i)
        if (Waypoints[size_t(i)].get() == waypoint) return i;
    return -1;
}

Vec2 Path::PointAt(int32_t index) const {
    if (index < 0 || index >= count()) return {};
    const GameObject* point = Waypoints[size_t(index)].get();
    return point ? point->transform().position().xy() : Vec2{};
}

}  // namespace tessera
