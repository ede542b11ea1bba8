#include "scene/map_scenery.h"

#include <string>

#include "platform/game_object.h"
#include "platform/sprite.h"
#include "scene/map_layout.h"

namespace tessera {

namespace {

using namespace map_layout;

constexpr int kGroundOrder = -100;
constexpr float kStripWidth = 8, kSideWidth = 6;
// Tiles overlap by a hair, so no seam of background shows between them at any scale.
constexpr float kOverlap = 0.03f;

void Tile(GameObject& parent, const std::string& sprite, float x, float y, float width, bool mirrored) {
    GameObject* tile = GameObject::Create(sprite, &parent);
    tile->transform().localPosition = {x, y, 0};
    auto& picture = AddSprite(*tile, sprite, kGroundOrder);
    picture.size = {width + kOverlap, kLandHeight + kOverlap};
    picture.flipX = mirrored;
}

}  // namespace

void BuildMapScenery(GameObject& levelsMap, int levels) {
    GameObject* scenery = GameObject::Create("Scenery", &levelsMap);
    for (int land = 0; land < LandCount(levels); ++land) {
        const std::string kind = std::to_string(LandscapeOf(land));
        const float y = (float(land) + 0.5f) * kLandHeight;
        Tile(*scenery, "map_land_" + kind, 0, y, kStripWidth, false);
        // Each side has art of its own, drawn as it lies right of the strip; sides repeat outwards,
        // every other one mirrored so that neighbouring edges meet.
        for (int step = 0; kStripWidth / 2 + float(step) * kSideWidth < kArtHalfWidth; ++step) {
            const float x = kStripWidth / 2 + (float(step) + 0.5f) * kSideWidth;
            const bool mirrored = step % 2 == 1;
            Tile(*scenery, "map_side_" + kind, x, y, kSideWidth, mirrored);
            Tile(*scenery, "map_side_" + kind + "_left", -x, y, kSideWidth, !mirrored);
        }
    }
}

}  // namespace tessera
