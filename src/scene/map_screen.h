#pragma once
// The level map as the player sees it: a tall illustrated map of landscapes, one a stretch of ten
// levels, with a dotted trail winding up through one marker per level file, the figure at the
// last open level, and the top bar with lives, the time to the next life, and gems.

namespace tessera {

class GameObject;

/// Fills `levelsMap` with the scenery, the trail, the child "Levels" holding a marker per level
/// file found (at most kMapMarkers), the figure, the top bar "MapHud", and the map's controller.
void BuildMapScreen(GameObject& levelsMap);

inline constexpr int kMapMarkers = 500;

}  // namespace tessera
