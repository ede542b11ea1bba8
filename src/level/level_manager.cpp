/*
 * Registers the level controller while it exists, loads the chosen level into its fields and steps
 * the breathing of its pieces. LoadLevel takes the number from the store, and LoadDataFromLocal
 * turns it into a resource name, reads the text and has it parsed into this object. A failed load
 * leaves its reason in levelLoadError, which the next successful one clears.
 */
#include "level/level_manager.h"

#include <algorithm>
#include <string>

#include "board/square.h"
#include "items/item.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace tessera {

void LevelManager::Awake() {
    THIS = Instance = this;
    combineManager.board = this;
    ListenToBoard();
}

void LevelManager::OnDestroy() {
    // A controller that woke later has already replaced THIS, and destroying the older one must
    // not clear it.
    if (THIS == this) THIS = Instance = nullptr;
}

bool LevelManager::LoadLevel() {
    const int32_t stored = Engine::Get().store().GetInt("OpenLevel", 0);
    // A negative number passes through here and is refused by LoadDataFromLocal.
    currentLevel = stored == 0 ? 1 : stored;
    return LoadDataFromLocal(currentLevel);
}

bool LevelManager::LoadDataFromLocal(int32_t level) {
    const std::string resource = "Levels/" + std::to_string(level);
    auto fail = [&](const std::string& reason) {
        levelLoadError = resource + ": " + reason;
        Log(levelLoadError);
        return false;
    };
    // Resource names are made from the number alone; a stored number below 1 names no level.
    if (level < 1) return fail("levels are numbered from 1");
    const auto text = Engine::Get().resources().LoadText(resource);
    if (!text) return fail("the level file is missing or is not text");
    LevelLoadReport report;
    if (!LoadPlayableLevel(*this, *text, &report))
        return fail(report.error ? DescribeIssue(*report.error) : "the level file cannot be read");
    levelLoadError.clear();
    return true;
}

void LevelManager::FixedUpdate() {
    Item::BreatheAll(breathingPieces, Engine::Get().time());
}

}  // namespace tessera
