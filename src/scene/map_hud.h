#pragma once
// The map's top bar: lives with the time to the next one on the left, gems on the right, each on
// its own plate hung from its corner of the screen, so every screen shape from a tall phone to a
// landscape window shows both whole with the map free between them.

namespace tessera {

class GameObject;

/// Adds the overlay "MapHud" with its "TopBar" to `levelsMap`.
void BuildMapHud(GameObject& levelsMap);

}  // namespace tessera
