#include "ui/pre_play.h"

#include "board/level_manager.h"

namespace tessera {

void PrePlay::InitTargets() {
    if (LevelManager* level = LevelManager::THIS)
        level->ShowGoalDisplay(ingrObject.get(), blocksObject.get(), scoreTargetObject.get(), {kSlot1X, kSlot2X});
}

}  // namespace tessera
