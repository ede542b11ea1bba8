#include "ui/background.h"

#include <algorithm>

#include "level/level_manager.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {

namespace {
constexpr int kLevelsEach = 20;
}  // namespace

const Sprite* Background::PictureFor(int level) const {
    if (pictures.empty()) return nullptr;
    // Truncated towards zero, so level 20 still shows the first picture and level 21 the second.
    const int index = int(float(level) / kLevelsEach - 0.01f);
    return pictures[size_t(std::clamp(index, 0, int(pictures.size()) - 1))];
}

void Background::LateUpdate() {
    const LevelManager* level = LevelManager::THIS;
    // The level changes while the screen is hidden on the map, so it is checked, not assumed.
    if (!level || level->currentLevel == shownFor_) return;
    shownFor_ = level->currentLevel;
    if (auto* renderer = gameObject().GetComponent<SpriteRenderer>()) renderer->sprite = PictureFor(shownFor_);
}

}  // namespace tessera
