#pragma once
// The notice "LevelNotice" as a toast: a plate with its words that pops up where it covers no level
// marker or button of the map, and goes by itself.
namespace tessera {

class GameObject;

/// The closed toast "LevelNotice" under `overlay`.
void BuildNoticeToast(GameObject& overlay);

}  // namespace tessera
