#include "scene/map_layout.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "map/spline_curve.h"

namespace tessera::map_layout {

namespace {

constexpr float kBottomMargin = 1.1f;  // below level 1: the start of the meadow
constexpr float kTopMargin = 2.3f;     // above the last level: the top bar covers the top edge
constexpr float kSwing = 1.45f;        // how far the path swings out from the middle
constexpr float kTurn = 0.9f;          // radians of swing from one level to the next
constexpr float kDotStep = 0.25f;
constexpr float kClearOfMarker = 0.5f;
// The most the lowest view may rise off the map's bottom: level 1's stars still show under it.
constexpr float kMostViewLift = 0.3f;
constexpr float kViewLiftStep = 0.01f;
constexpr float kEdgeRoom = 0.05f;  // between a button and the view's edge
// The journey from the bottom up, one art a landscape: the highlands are drawn to meet themselves
// above and below, so the last twenty levels stay in them. A longer map goes round again.
constexpr int kJourney[] = {1, 2, 3, 4, 5, 5};

}  // namespace

int LandCount(int levels) {
    return std::max(1, (levels + kLevelsPerLand - 1) / kLevelsPerLand);
}

int LandscapeOf(int land) {
    return kJourney[size_t(std::max(land, 0)) % std::size(kJourney)];
}

float MapHeight(int levels) {
    return float(LandCount(levels)) * kLandHeight;
}

Vec2 MarkerPlace(int index, int levels) {
    const float span = MapHeight(levels) - kBottomMargin - kTopMargin;
    const float step = levels > 1 ? span / float(levels - 1) : 0;
    return {kSwing * std::sin(float(index) * kTurn), kBottomMargin + step * float(index)};
}

float ViewFloor(float viewHeight, int levels) {
    const auto cutsAButton = [&](float top) {
        for (int i = 0; i < levels; ++i)
            if (std::abs(MarkerPlace(i, levels).y - top) < kMarkerHalfSize + kEdgeRoom) return true;
        return false;
    };
    for (float lift = 0; lift <= kMostViewLift; lift += kViewLiftStep)
        if (!cutsAButton(viewHeight + lift)) return lift;
    return 0;
}

std::vector<Vec2> TrailDots(const std::vector<Vec2>& markers) {
    std::vector<Vec2> dots;
    const int n = int(markers.size());
    auto at = [&](int i) { return markers[size_t(std::clamp(i, 0, n - 1))]; };
    for (int i = 0; i + 1 < n; ++i) {
        const Vec2 a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
        // Dots are spaced by straight length, which on these gentle bends is close to the arc.
        const int steps = std::max(2, int(std::round((c - b).magnitude() / kDotStep)));
        const size_t before = dots.size();
        for (int s = 1; s < steps; ++s) {
            const Vec2 p = SplineCurve::GetPoint(a, b, c, d, float(s) / float(steps));
            if ((p - b).magnitude() > kClearOfMarker && (p - c).magnitude() > kClearOfMarker)
                dots.push_back(p);
        }
        // Markers close together still show the way from one to the next.
        if (dots.size() == before) dots.push_back(SplineCurve::GetPoint(a, b, c, d, 0.5f));
    }
    return dots;
}

float RoamHalfWidth(float halfViewWidth) {
    return std::max(halfViewWidth, kStripHalfWidth);
}

}  // namespace tessera::map_layout
