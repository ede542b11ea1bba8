#include "scene/map_screen.h"

#include <string>

#include "map/levels_map.h"
#include "map/map_level.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "scene/ui_kit.h"

namespace tessera {

namespace {

constexpr int kPerRow = 5;
constexpr float kColumnStep = 1.05f;
constexpr float kRowStep = 1.3f;

int CountLevels() {
    int count = 0;
    while (count < kMapMarkers && Engine::Get().resources().LoadText("Levels/" + std::to_string(count + 1))) ++count;
    return count;
}

/// Level n's place: rows run left to right, then right to left, so the path never jumps back.
Vec3 MarkerPlace(int index, int count) {
    const int row = index / kPerRow, inRow = index % kPerRow;
    const int col = row % 2 == 0 ? inRow : kPerRow - 1 - inRow;
    const int rows = (count + kPerRow - 1) / kPerRow;
    const float x = (float(col) - float(kPerRow - 1) / 2) * kColumnStep;
    const float y = (float(row) - float(rows - 1) / 2) * kRowStep - 0.3f;
    return {x, y, 0};
}

}  // namespace

void BuildMapScreen(GameObject& levelsMap) {
    GameObject* background = GameObject::Create("Background", &levelsMap);
    background->transform().localPosition = {0, 0, 5};
    background->transform().localScale = {1.6f, 1.6f, 1};
    auto& back = background->AddComponent<SpriteRenderer>();
    back.SetSprite("map_background");
    back.sortingOrder = -100;

    GameObject* levels = GameObject::Create("Levels", &levelsMap);
    // Numbers are drawn on a canvas in the world, one reference pixel to a sprite pixel.
    GameObject* labels = GameObject::Create("Labels", &levelsMap);
    labels->transform().localScale = {1 / kPixelsPerUnit, 1 / kPixelsPerUnit, 1};
    auto& canvas = labels->AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    canvas.sortingOrder = 20;
    canvas.raycastEnabled = false;

    const int count = CountLevels();
    for (int i = 0; i < count; ++i) {
        const int number = i + 1;
        GameObject* marker = GameObject::Create("Level" + std::to_string(number), levels);
        marker->transform().localPosition = MarkerPlace(i, count);
        auto& picture = marker->AddComponent<SpriteRenderer>();
        picture.SetSprite("map_marker");
        picture.sortingOrder = 10;
        picture.size = {0.9f, 0.9f};
        marker->AddComponent<BoxCollider2D>().size = {0.9f, 0.9f};
        GameObject* stars = GameObject::Create("Stars", marker);
        for (int s = 0; s < 3; ++s) {
            GameObject* star = GameObject::Create("Star" + std::to_string(s + 1), stars);
            star->transform().localPosition = {float(s - 1) * 0.28f, -0.52f, 0};
            auto& r = star->AddComponent<SpriteRenderer>();
            r.SetSprite("star");
            r.sortingOrder = 11;
            r.size = {0.28f, 0.28f};
        }
        marker->AddComponent<MapLevel>().Number = number;
        const Vec3 at = marker->transform().localPosition * kPixelsPerUnit;
        ui_kit::Label(*labels, "Number" + std::to_string(number), std::to_string(number), 34, {0.5f, 0.5f},
                      {at.x, at.y + 4}, {90, 50});
    }
    levelsMap.AddComponent<LevelsMap>();
}

}  // namespace tessera
