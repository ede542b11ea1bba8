/*
 * Recomputes the column's width and both side bands every frame from the nearest canvas above it,
 * so a resized window is followed; without a canvas placement the layout stays as it was.
 */
#include "ui/game_column.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/widget.h"

namespace tessera {

void GameColumn::LateUpdate() {
    const Canvas* canvas = nullptr;
    for (GameObject* o = gameObject().parent(); o && !canvas; o = o->parent()) canvas = o->GetComponent<Canvas>();
    auto root = canvas ? canvas->RootPlacement() : std::nullopt;
    if (!root) return;
    const float screenWidth = root->rect.size.x;
    const float width = std::min(screenWidth, maxWidth);
    RectTransform& column = RectTransform::Of(gameObject());
    column.anchorMin = {0.5f, 0};
    column.anchorMax = {0.5f, 1};
    column.size = {width, 0};
    // With maxWidth 760, a 1000 wide screen leaves bands of 120, and a 700 wide one leaves 0,
    // which hides them.
    const float band = (screenWidth - width) / 2;
    for (GameObject* side : {leftBand.get(), rightBand.get()}) {
        if (!side) continue;
        side->SetActive(band >= 1);
        RectTransform::Of(*side).size.x = band;
    }
}

}  // namespace tessera
