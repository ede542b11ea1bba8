#include "scene/level_screen.h"

#include <algorithm>
#include <string>

#include "board/level_manager.h"
#include "level/progress_bar_script.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sprite.h"
#include "scene/boost_buttons.h"
#include "scene/game_windows.h"
#include "scene/ui_kit.h"
#include "ui/flow_label.h"
#include "ui/gui_events.h"
#include "ui/windows.h"

namespace tessera {

namespace {

using namespace ui_kit;

constexpr Vec2 kTop{0.5f, 1.0f};

void Live(GameObject& label, std::function<std::string()> value) { label.AddComponent<FlowLabel>().value = std::move(value); }

LevelManager* L() { return LevelManager::THIS; }

std::string LimitText() {
    if (!L()) return "";
    if (L()->limitType == LIMIT::MOVES) return std::to_string(L()->Limit);
    const int s = std::max(L()->Limit, 0);
    return std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
}

/// A goal display: a picture and the count under it.
GameObject& GoalSlot(GameObject& parent, std::string name, const char* sprite, Vec2 offset,
                     std::function<std::string()> count) {
    GameObject& slot = Picture(parent, std::move(name), sprite, {0.5f, 0.5f}, offset, {64, 64});
    Live(Label(slot, "Count", "", 30, {0.5f, 0}, {0, -18}, {120, 40}), std::move(count));
    return slot;
}

void BuildHud(GameObject& canvas, LevelManager& manager) {
    GameObject& bar = Picture(canvas, "TopBar", "", kTop, {0, -95}, {700, 170}, Color{0.2f, 0.1f, 0.3f, 0.55f});
    Label(bar, "ScoreCaption", "Score", 26, {0.17f, 0.5f}, {0, 50}, {200, 36});
    Live(Label(bar, "Score", "0", 44, {0.17f, 0.5f}, {0, 6}, {220, 60}), [] { return std::to_string(LevelManager::Score); });
    Live(Label(bar, "LimitCaption", "", 26, {0.5f, 0.5f}, {0, 50}, {200, 36}), [] {
        return L() && L()->limitType == LIMIT::TIME ? std::string("Time") : std::string("Moves");
    });
    Live(Label(bar, "Limit", "", 56, {0.5f, 0.5f}, {0, 2}, {200, 70}, kGold), LimitText);

    GameObject& goals = Group(bar, "Goals", {0.83f, 0.5f}, {0, 8}, {220, 120});
    GameObject& ingr = Group(goals, "Ingr", {0.5f, 0.5f}, {}, {220, 120});
    auto slotCount = [](int i) { return [i] { return L() ? std::to_string(std::max(L()->ingrCountTarget[size_t(i)], 0)) : ""; }; };
    GoalSlot(ingr, "Ingr1", "goal_collect", {-105.2f, 0}, slotCount(0));
    GoalSlot(ingr, "Ingr2", "goal_collect", {33.5f, 0}, slotCount(1));
    GameObject& blocks = GoalSlot(goals, "Blocks", "goal_blocks", {}, [] {
        return L() ? std::to_string(std::max(L()->TargetBlocks(), 0)) : "";
    });
    GameObject& score = GoalSlot(goals, "ScoreTarget", "goal_score", {}, [] { return L() ? std::to_string(L()->star1) : ""; });
    manager.ingrObject = &ingr;
    manager.blocksObject = &blocks;
    manager.scoreTargetObject = &score;
    // Slot pictures: ingredients by their value, piece colours by CollectItems value + 2.
    SpriteLibrary& sprites = Engine::Get().sprites();
    manager.ingrediendSprites = {nullptr, sprites.Get("ingredient_1"), sprites.Get("ingredient_2")};
    for (int c = 0; c < 6; ++c) manager.ingrediendSprites.push_back(sprites.Get("item_" + std::to_string(c)));

    GameObject& track = Picture(bar, "ScoreBar", "scorebar_back", {0.5f, 0}, {0, -4}, {420, 26});
    track.GetComponent<Image>()->preserveAspect = false;
    GameObject& fill = Picture(track, "Fill", "scorebar_fill", {0.5f, 0.5f}, {}, {420, 26});
    fill.GetComponent<Image>()->preserveAspect = false;
    auto& progress = fill.AddComponent<ProgressBarScript>();
    Ref<GameObject>* effects[3] = {&manager.star1Anim, &manager.star2Anim, &manager.star3Anim};
    for (int i = 0; i < 3; ++i) {
        GameObject& mark = Picture(fill, "Mark" + std::to_string(i + 1), "scorebar_mark", {0.5f, 0.5f},
                                   {210.0f * float(i - 1) * 0.5f + (i == 2 ? 105.0f : 0.0f), 0}, {30, 30});
        Picture(mark, "Lit", "star", {0.5f, 0.5f}, {}, {30, 30}).SetActive(false);
        progress.stars[size_t(i)] = &mark;
        GameObject& effect = Picture(canvas, "StarEffect" + std::to_string(i + 1), "star", kTop,
                                     {-60.0f + 60.0f * float(i), -200}, {48, 48});
        effect.SetActive(false);
        *effects[i] = &effect;
    }

    auto& pause = PushButton(canvas, "Pause", "button_blue", "II", {1, 1}, {-60, -235}, {80, 80}, [] {});
    auto& events = pause.AddComponent<GUIEvents>();
    pause.GetComponent<Button>()->onClick = {[&events] { events.Pause(); }};
}

/// Each stretch of twenty levels has a landscape of its own, so the player sees the journey go on.
struct LevelBackground : Behaviour {
    int shownFor = 0;
    void LateUpdate() override {
        const LevelManager* manager = LevelManager::THIS;
        if (!manager || manager->currentLevel == shownFor) return;
        shownFor = manager->currentLevel;
        constexpr int kBackgrounds = 3, kLevelsEach = 20;
        int index = (std::max(1, shownFor) - 1) / kLevelsEach % kBackgrounds + 1;
        gameObject().GetComponent<SpriteRenderer>()->SetSprite("background_" + std::to_string(index));
    }
};

}  // namespace

void BuildLevelScreen(GameObject& level, LevelManager& manager) {
    GameObject* background = GameObject::Create("Background", &level);
    background->transform().localPosition = {0, 0, 5};
    background->transform().localScale = {1.6f, 1.6f, 1};
    auto& back = background->AddComponent<SpriteRenderer>();
    back.sortingOrder = -100;
    background->AddComponent<LevelBackground>();

    GameObject* canvasObject = GameObject::Create(std::string(kCanvas), &level);
    canvasObject->AddComponent<Canvas>().sortingOrder = 5;
    BuildHud(*canvasObject, manager);
    BuildInGameBoosts(*canvasObject, manager);
    BuildLevelWindows(*canvasObject);
}

}  // namespace tessera
