#include "level/tutorial.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/image.h"

namespace tessera {

void Tutorial::Next() {
    i = std::clamp(i + 1, 0, std::max(int32_t(sprites.size()) - 1, 0));
    SetImage();
}

void Tutorial::Back() {
    i = std::clamp(i - 1, 0, std::max(int32_t(sprites.size()) - 1, 0));
    SetImage();
}

void Tutorial::SetImage() {
    const int32_t last = int32_t(sprites.size()) - 1;
    if (GameObject* arrow = back.get()) arrow->SetActive(i > 0);
    if (GameObject* arrow = next.get()) arrow->SetActive(i < last);
    Image* shown = image.get();
    if (!shown || size_t(i) >= sprites.size()) return;
    shown->sprite = sprites[size_t(i)];
    shown->SetNativeSize();
}

}  // namespace tessera
