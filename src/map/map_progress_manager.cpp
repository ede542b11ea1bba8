/*
 * Keeps one integer per level in the engine's store, with the same key for load, save and clear,
 * and caches nothing.
 */
#include "map/map_progress_manager.h"

#include "kit/store_keys.h"
#include "platform/engine.h"

namespace tessera {

int32_t PlayerPrefsMapProgressManager::LoadLevelStarsCount(int32_t level) {
    // The default 0 counts a level without a key as unwon, so the next one stays locked.
    return Engine::Get().store().GetInt(StoreKeys::LevelStars(level), 0);
}

// Overwrites even a higher count; CompleteLevel compares with the stored stars before calling.
void PlayerPrefsMapProgressManager::SaveLevelStarsCount(int32_t level, int32_t starsCount) {
    KeyValueStore& store = Engine::Get().store();
    store.SetInt(StoreKeys::LevelStars(level), starsCount);
    store.Save();
}

void PlayerPrefsMapProgressManager::ClearLevelProgress(int32_t level) {
    KeyValueStore& store = Engine::Get().store();
    store.DeleteKey(StoreKeys::LevelStars(level));
    store.Save();
}

}  // namespace tessera
