#pragma once
// Where things stand on the level map, in world units: the markers wind up a narrow strip in the
// middle of the map so that the tallest phone still sees the whole width of the path, one
// landscape a stretch of ten levels, with room above the last level for the top bar.
#include <vector>

#include "platform/math.h"

namespace tessera::map_layout {

inline constexpr int kLevelsPerLand = 10;
inline constexpr float kLandHeight = 13;
/// Half the width the path and its markers need; a view narrower than twice this scrolls sideways.
inline constexpr float kStripHalfWidth = 2.2f;
/// Half the width of the map's art: a landscape screen sees all of it.
inline constexpr float kArtHalfWidth = 16;

/// Landscapes the map needs for `levels` markers (at least one).
int LandCount(int levels);
/// The art (map_land_N, map_side_N) of landscape `land`, counted from 0 at the bottom of the map.
int LandscapeOf(int land);
/// Height of the whole map; it runs from y = 0 up.
float MapHeight(int levels);
/// Centre of the marker of level `index + 1` of `levels`.
Vec2 MarkerPlace(int index, int levels);
/// Points for the dotted trail between the markers, along the same curve the figure walks, kept
/// clear of the markers themselves.
std::vector<Vec2> TrailDots(const std::vector<Vec2>& markers);
/// Half the height of a marker's button.
inline constexpr float kMarkerHalfSize = 0.45f;
/// How far above the map's bottom its lowest view rests, for a view `viewHeight` high: the least
/// lift (a fraction of a unit at most, the meadow below level 1) that keeps the view's top edge
/// off every marker's button, so the map never opens on a button cut in half.
float ViewFloor(float viewHeight, int levels);
/// Half the width the camera may roam for a view `halfViewWidth` wide: the view stays centred on
/// the map when it is wide enough for the path, and scrolls over the strip when it is not.
float RoamHalfWidth(float halfViewWidth);

}  // namespace tessera::map_layout
