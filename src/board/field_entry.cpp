// The field's entry: it slides in from the right, overshoots a little, settles, and play starts.
#include "board/level_manager.h"
#include "platform/game_object.h"

namespace tessera {

void LevelManager::AnimateField(Vec3 pos) {
    // Ingredient levels sit a little lower, leaving room for the exit arrows under the board.
    const float lift = target == Target::INGREDIENT ? 0.3f : 0.0f;
    GameField->transform().localPosition = {pos.x, pos.y + lift, 0};
}

}  // namespace tessera
