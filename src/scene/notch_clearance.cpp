/*
 * Works out a part's height afresh from its stored offset and the canvas's current size, so
 * repeated calls never add up.
 */
#include "scene/notch_clearance.h"

#include "platform/canvas.h"
#include "platform/game_object.h"
#include "scene/level_layout.h"

namespace tessera {

void NotchClearance::Apply() {
    const Canvas* canvas = EnclosingCanvas(gameObject());
    const auto root = canvas ? canvas->RootPlacement() : std::nullopt;
    if (root) transform().localPosition.y = offsetY - level_layout::TopInset(root->rect.size);
}

void KeepClearOfNotch(GameObject& part) {
    // C++17 evaluates the right side of an assignment first, so the offset is read before
    // AddComponent can run OnEnable and move the part.
    part.AddComponent<NotchClearance>().offsetY = part.transform().localPosition.y;
}

}  // namespace tessera
