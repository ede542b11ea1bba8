#pragma once
// Scene data of the boost buttons: the pre-level boosts of "MenuPlay" and the boost bar of the
// level screen, each a BoostIcon with the children it looks for.
#include <string>

#include "board/boost_type.h"
#include "platform/math.h"

namespace tessera {

class BoostIcon;
class GameObject;
class LevelManager;

/// What the player calls the boost, plural and in lower case ("colour bombs").
std::string BoostTitle(BoostType type);

/// A boost button `name` under `parent`, anchored at `anchor` and offset by `offset` reference
/// pixels: the boost's picture, its count badge, check mark, plus sign and lock.
BoostIcon& BuildBoostButton(GameObject& parent, std::string name, BoostType type, Vec2 anchor, Vec2 offset);

/// The three pre-level buttons "Boost1" (packages), "Boost2" (stripes) and "Boost3" (colour bomb)
/// in a row under `panel`, `y` reference pixels from its centre.
void BuildPreLevelBoosts(GameObject& panel, float y);

/// The level screen's boost bar along the bottom of `canvas`: extra moves and extra time share the
/// first place (the level shows the one its limit needs), then bomb, colour and hand. Gives the
/// controller its InGameBoosts in that order.
void BuildInGameBoosts(GameObject& canvas, LevelManager& manager);

}  // namespace tessera
