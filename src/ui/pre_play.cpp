#include "ui/pre_play.h"

#include "board/level_file.h"
#include "level/level_manager.h"

namespace tessera {

void PrePlay::InitTargets() {
    // The blocks as the level file lays them out: the pre-level window may show before the board
    // that counts them exists.
    if (LevelManager* level = LevelManager::THIS)
        level->ShowGoalDisplay(ingrObject.get(), blocksObject.get(), scoreTargetObject.get(), {kSlot1X, kSlot2X},
                               CountBlockLayers(*level));
}

}  // namespace tessera
