/*
 * Chooses the icon on enabling, so a limit type changed later shows only after the next one.
 */
#include "ui/moves_label.h"

#include "level/level_manager.h"
#include "platform/game_object.h"
#include "platform/image.h"

namespace tessera {

void MovesLabel::OnEnable() {
    const LevelManager* level = LevelManager::THIS;
    auto* image = gameObject().GetComponent<Image>();
    const size_t index = level && level->limitType == LIMIT::TIME ? 1 : 0;
    // Without a level or a matching element, the image keeps its sprite.
    if (level && image && index < sprites.size()) image->sprite = sprites[index];
}

}  // namespace tessera
