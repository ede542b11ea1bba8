#pragma once
// The stand-in level map: markers for the shipped levels, five to a row, winding upwards from
// level 1 at the bottom left, over the map background.

namespace tessera {

class GameObject;

/// Fills `levelsMap` with the background, the child "Levels" holding one marker per level file
/// found (at most kMapMarkers), and their number labels.
void BuildMapScreen(GameObject& levelsMap);

inline constexpr int kMapMarkers = 40;

}  // namespace tessera
