#pragma once
// The map's ground: a landscape a stretch of ten levels (meadow, woods and river, beach, candy
// land, then twenty levels of frosted highlands, and round again), each a strip for the path with
// wider scenery beside it that only a landscape screen sees.

namespace tessera {

class GameObject;

/// Adds the child "Scenery" to `levelsMap`, covering the map of `levels` markers from y = 0 up.
void BuildMapScenery(GameObject& levelsMap, int levels);

}  // namespace tessera
