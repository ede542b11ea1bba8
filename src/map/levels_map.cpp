#include "map/levels_map.h"

#include <string>

#include "map/map_level.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "profile/store_keys.h"

namespace tessera {

void LevelsMap::Awake() { _instance = this; }

void LevelsMap::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void LevelsMap::OnEnable() { Refresh(); }

int32_t LevelsMap::LoadLevelStarsCount(int32_t level) {
    return Engine::Get().store().GetInt(StoreKeys::LevelStars(level), 0);
}

bool LevelsMap::IsLevelOpen(int32_t level) { return level <= 1 || LoadLevelStarsCount(level - 1) > 0; }

void LevelsMap::Refresh() {
    for (MapLevel* marker : gameObject().GetComponentsInChildren<MapLevel>(true)) marker->UpdateState();
}

void LevelsMap::SelectLevel(Behaviour* sender, int32_t number) { LevelSelected.Raise(sender, {number}); }

}  // namespace tessera
