#pragma once
// The player's figure on the level map: the little explorer standing on its marker over a halo
// that says "you are here", hopping as it walks the path.

namespace tessera {

class GameObject;
class Path;
class WaypointsMover;

/// Adds the child "Character" to `levelsMap`, walking `path`; returns its walker.
WaypointsMover& BuildMapFigure(GameObject& levelsMap, Path& path);
/// Makes the figure walk on to a level newly opened whenever the map comes back; add it after
/// the map's controller, so it sees where the refresh has put the figure.
void AddArrivalWalk(GameObject& levelsMap);

}  // namespace tessera
