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
#include "profile/init_script.h"
#include "profile/lifes_add_counter.h"
#include "scene/ui_kit.h"
#include "ui/flow_label.h"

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

/// Lives with the time to the next one, and gems, over the map.
void BuildMapHud(GameObject& levelsMap) {
    GameObject* hud = GameObject::Create("MapHud", &levelsMap);
    hud->AddComponent<Canvas>().sortingOrder = 4;
    GameObject& bar = ui_kit::Picture(*hud, "TopBar", "", {0.5f, 1}, {0, -60}, {700, 100}, Color{0.2f, 0.1f, 0.3f, 0.5f});
    ui_kit::Picture(bar, "Heart", "heart", {0.1f, 0.5f}, {}, {70, 70});
    ui_kit::Label(bar, "Lifes", "", 40, {0.1f, 0.5f}, {0, 2}, {70, 50})
        .AddComponent<FlowLabel>()
        .value = [] { return std::to_string(InitScript::Instance ? InitScript::Instance->GetLife() : 0); };
    ui_kit::Label(bar, "Countdown", "", 34, {0.3f, 0.5f}, {0, 0}, {200, 50}).AddComponent<LIFESAddCounter>();
    ui_kit::Picture(bar, "Gem", "gem", {0.75f, 0.5f}, {}, {64, 64});
    ui_kit::Label(bar, "Gems", "", 40, {0.88f, 0.5f}, {0, 0}, {140, 50})
        .AddComponent<FlowLabel>()
        .value = [] { return std::to_string(InitScript::Gems); };
}

}  // namespace

void BuildMapScreen(GameObject& levelsMap) {
    GameObject* background = GameObject::Create("Background", &levelsMap);
    background->transform().localPosition = {0, 0, 5};
    background->transform().localScale = {1.6f, 1.6f, 1};
    AddSprite(*background, "map_background", -100);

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
    BuildMapHud(levelsMap);
    levelsMap.AddComponent<LevelsMap>();
}

}  // namespace tessera
