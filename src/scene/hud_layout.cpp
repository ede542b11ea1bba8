/*
 * Moves the HUD parts to the places LayOut picks whenever the root canvas changes size.
 */
#include "scene/hud_layout.h"

#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/widget.h"
#include "scene/level_layout.h"

namespace tessera {

namespace {

void PlaceAt(GameObject* part, const level_layout::Place& place) {
    if (!part) return;
    RectTransform::Of(*part).SetAnchor(place.anchor);
    part->transform().localPosition = {place.offset.x, place.offset.y, 0};
}

}  // namespace

void HudLayout::LateUpdate() {
    const Canvas* canvas = EnclosingCanvas(gameObject());
    const auto root = canvas ? canvas->RootPlacement() : std::nullopt;
    // With no canvas or placement, laidOutFor_ stays as it was and the next frame tries again. A
    // part assigned after a layout waits for the next size change.
    if (!root || root->rect.size == laidOutFor_) return;
    laidOutFor_ = root->rect.size;
    const level_layout::Screen screen = level_layout::LayOut(laidOutFor_);
    PlaceAt(topBar.get(), screen.topBar);
    PlaceAt(pause.get(), screen.pause);
    PlaceAt(boosts.get(), screen.boosts);
}

}  // namespace tessera
