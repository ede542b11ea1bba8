/*
 * Changes the icon's picture; negative indexes are refused before the cast would make them huge.
 */
#include "kit/reward_icon.h"

#include "platform/image.h"

namespace tessera {

void RewardIcon::SetIconSprite(int i) {
    Image* image = icon.get();
    if (!image || i < 0 || size_t(i) >= sprites.size()) return;
    image->sprite = sprites[size_t(i)];
}

}  // namespace tessera
