#include "scene/level_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "level/level_manager.h"
#include "level/progress_bar_script.h"
#include "kit/windows.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sprite.h"
#include "scene/boost_buttons.h"
#include "scene/clips.h"
#include "scene/game_windows.h"
#include "scene/goal_row.h"
#include "scene/hud_layout.h"
#include "scene/ui_kit.h"
#include "ui/animation_manager.h"
#include "ui/background.h"
#include "ui/counter.h"
#include "ui/cover_screen.h"
#include "ui/flow_label.h"
#include "ui/gui_events.h"
#include "ui/moves_label.h"

namespace tessera {

namespace {

using namespace ui_kit;

// Anchor at the middle of the parent's top edge, so offsets from it run downwards as negative y.
constexpr Vec2 kTop{0.5f, 1.0f};

// The function is stored in the label's component and outlives the builder, so it must not capture
// the builder's locals by reference.
void Live(GameObject& label, std::function<std::string()> value) { label.AddComponent<FlowLabel>().value = std::move(value); }

// Looked up at each call rather than kept, so a label follows the current controller. It can be
// null, and the functions below test it before use.
LevelManager* L() { return LevelManager::THIS; }

/// Greys the pause button whenever a press on it could not pause: under every window (a banner is
/// none: a reshuffle's can be paused), and while the level is not in play (its goals showing, the
/// end of the level).
struct PausableLook : Behaviour {
    void LateUpdate() override {
        Button* button = gameObject().GetComponent<Button>();
        const bool pausable = L() && L()->IsPausable() && !AnyWindowOpen();
        if (button && button->interactable != pausable) button->interactable = pausable;
    }
    bool AnyWindowOpen() {
        for (Overlay& overlay : overlays_) {
            if (!overlay.root) overlay.root = GameObject::Find(overlay.name);
            const GameObject* root = overlay.root.get();
            if (!root || !root->activeInHierarchy()) continue;
            for (const GameObject* child : root->children())
                if (child->activeSelf() && child->GetComponent<AnimationManager>() && child->FindChild("Image"))
                    return true;
        }
        return false;
    }
    /// The overlays are kept once found: looking the level's overlay up by name every frame walked
    /// every window of the app, which cost more than the rest of the HUD's frame.
    struct Overlay {
        std::string_view name;
        Ref<GameObject> root;
    };
    std::array<Overlay, 2> overlays_{{{kCanvasGlobal, {}}, {kCanvas, {}}}};
};

/// Where the level screen's two goal slots stand, as the goal display places them.
constexpr Vec2 kGoalSlotX{-105.2f, 33.5f};
constexpr float kGoalSize = 64;

/// A goal display: a picture and the count under it.
GameObject& GoalSlot(GameObject& parent, std::string name, const char* sprite, Vec2 offset,
                     std::function<std::string()> count) {
    GameObject& slot = Picture(parent, std::move(name), sprite, {0.5f, 0.5f}, offset, {kGoalSize, kGoalSize});
    Live(Display(Label(slot, "Count", "", 30, {0.5f, 0}, {0, -18}, {120, 40})), std::move(count));
    return slot;
}

/// A label whose text a Counter_ keeps up to date, by the label's name.
GameObject& CounterLabel(GameObject& parent, std::string name, float fontSize, Vec2 anchor, Vec2 offset, Vec2 size,
                         Color color = Color::White()) {
    GameObject& label = Display(Label(parent, std::move(name), "", fontSize, anchor, offset, size, color));
    label.AddComponent<Counter_>();
    return label;
}

/// The score bar along the bottom of the top panel; its fill shows the score towards three stars
/// and its marks light up as stars are earned.
void BuildScoreBar(GameObject& bar, LevelManager& manager) {
    GameObject& track = Picture(bar, "ScoreBar", "scorebar_back", {0.5f, 0}, {40, 34}, {440, 26});
    track.GetComponent<Image>()->preserveAspect = false;
    GameObject& fill = Picture(track, "Fill", "scorebar_fill", {0.5f, 0.5f}, {}, {440, 26});
    fill.GetComponent<Image>()->preserveAspect = false;
    auto& progress = fill.AddComponent<ProgressBarScript>();
    Ref<GameObject>* effects[3] = {&manager.star1Anim, &manager.star2Anim, &manager.star3Anim};
    for (int i = 0; i < 3; ++i) {
        // An empty star at each threshold, which the earned star fills as the score passes it.
        GameObject& mark = Picture(fill, "Mark" + std::to_string(i + 1), "star_empty", {0.5f, 0.5f},
                                   {220.0f * float(i - 1) * 0.5f + (i == 2 ? 110.0f : 0.0f), 0}, {40, 40});
        Picture(mark, "Lit", "star", {0.5f, 0.5f}, {}, {40, 40}).SetActive(false);
        progress.stars[size_t(i)] = &mark;
        // On its mark, so the star earned stands at the score that earned it wherever the bar
        // places the mark for this level's thresholds.
        GameObject& effect = Picture(mark, "StarEffect" + std::to_string(i + 1), "star", {0.5f, 0.5f}, {}, {40, 40});
        clips::AnimateOnShow(effect, "Star/fill");
        effect.SetActive(false);
        *effects[i] = &effect;
    }
}

void BuildHud(GameObject& column, LevelManager& manager) {
    GameObject& bar = Picture(column, "TopBar", "hud_panel", kTop, {0, -102}, {700, 190});
    bar.GetComponent<Image>()->preserveAspect = false;
    Label(bar, "ScoreCaption", "Score", 26, {0.17f, 0.5f}, {-5, 62}, {200, 36});
    CounterLabel(bar, "Score", 44, {0.17f, 0.5f}, {-5, 16}, {220, 52});
    Live(Label(bar, "LimitCaption", "", 26, {0.5f, 0.5f}, {0, 62}, {200, 36}), [] {
        return L() && L()->limitType == LIMIT::TIME ? std::string("Time") : std::string("Moves");
    });
    CounterLabel(bar, "Limit", 56, {0.5f, 0.5f}, {0, 8}, {200, 66});
    GameObject& icon = Picture(bar, "MovesIcon", "goal_moves", {0.5f, 0.5f}, {-72, 62}, {34, 34});
    SpriteLibrary& art = Engine::Get().sprites();
    icon.AddComponent<MovesLabel>().sprites = {art.Get("goal_moves"), art.Get("goal_time")};
    Label(bar, "LevelCaption", "Level", 22, {0, 0}, {62, 47}, {90, 30});
    CounterLabel(bar, "Level", 30, {0, 0}, {142, 47}, {60, 36}, kGold);

    GameObject& goals = Group(bar, "Goals", {0.83f, 0.5f}, {0, 26}, {220, 120});
    GameObject& ingr = Group(goals, "Ingr", {0.5f, 0.5f}, {}, {220, 120});
    auto slotCount = [](int i) { return [i] { return L() ? std::to_string(std::max(L()->ingrCountTarget[size_t(i)], 0)) : ""; }; };
    GoalSlot(ingr, "Ingr1", "goal_collect", {kGoalSlotX.x, 0}, slotCount(0));
    GoalSlot(ingr, "Ingr2", "goal_collect", {kGoalSlotX.y, 0}, slotCount(1));
    GameObject& blocks = GoalSlot(goals, "Blocks", "goal_blocks", {}, [] {
        return L() ? std::to_string(std::max(L()->TargetBlocks(), 0)) : "";
    });
    // Between the limit's words and the bar's rim.
    LayGoalsInARow(goals, ingr, blocks, kGoalSlotX, kGoalSize, 260);
    GameObject& score = GoalSlot(goals, "ScoreTarget", "goal_score", {}, [] { return L() ? std::to_string(L()->star1) : ""; });
    manager.ingrObject = &ingr;
    manager.blocksObject = &blocks;
    manager.scoreTargetObject = &score;
    // Slot pictures: ingredients by their value, piece colours by CollectItems value + 2.
    SpriteLibrary& sprites = Engine::Get().sprites();
    manager.ingrediendSprites = {nullptr, sprites.Get("ingredient_1"), sprites.Get("ingredient_2")};
    for (int c = 0; c < 6; ++c) manager.ingrediendSprites.push_back(sprites.Get("item_" + std::to_string(c)));
    BuildScoreBar(bar, manager);

    auto& pause = PushButton(column, "Pause", "button_pause", "", {1, 1}, {-62, -250}, {92, 92}, [] {});
    auto& events = pause.AddComponent<GUIEvents>();
    pause.GetComponent<Button>()->onClick = {[&events] { events.Pause(); }};
    pause.AddComponent<PausableLook>();
}

/// The HUD's column: the whole screen, its parts placed for the screen's shape.
GameObject& BuildColumn(GameObject& canvas) {
    GameObject* column = GameObject::Create("Column", &canvas);
    RectTransform::Of(*column).FillParent();
    column->AddComponent<HudLayout>();
    return *column;
}

}  // namespace

void BuildLevelScreen(GameObject& level, LevelManager& manager) {
    GameObject* background = GameObject::Create("Background", &level);
    background->transform().localPosition = {0, 0, 5};
    auto& back = background->AddComponent<SpriteRenderer>();
    back.sortingOrder = -100;
    auto& pictures = background->AddComponent<Background>();
    for (const char* name : {"background_1", "background_2", "background_3"})
        pictures.pictures.push_back(Engine::Get().sprites().Get(name));
    // After the picture is chosen. Close up on an upright phone, as the pictures are drawn to be
    // seen; a wider screen sees more of them.
    background->AddComponent<CoverScreen>().leastScale = 1.6f;

    GameObject* canvasObject = GameObject::Create(std::string(kCanvas), &level);
    auto& canvas = canvasObject->AddComponent<Canvas>();
    canvas.sortingOrder = 5;
    canvas.scaleMode = Canvas::ScaleMode::Expand;
    GameObject& column = BuildColumn(*canvasObject);
    BuildHud(column, manager);
    BuildInGameBoosts(column, manager);
    auto& layout = *column.GetComponent<HudLayout>();
    layout.topBar = column.FindChild("TopBar");
    layout.pause = column.FindChild("Pause");
    layout.boosts = column.FindChild("Boosts");
    BuildLevelWindows(*canvasObject);
}

}  // namespace tessera
