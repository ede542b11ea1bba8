#include "scene/map_hud.h"

#include <functional>
#include <string>

#include "kit/windows.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/widget.h"
#include "profile/init_script.h"
#include "profile/lifes_add_counter.h"
#include "scene/notch_clearance.h"
#include "scene/ui_kit.h"
#include "ui/animation_manager.h"
#include "ui/flow_label.h"
#include "kit/level_notice.h"

namespace tessera {

namespace {

constexpr float kMargin = 14;
constexpr Vec2 kPlate{250, 80};
constexpr float kBarHeight = kPlate.y + 2 * kMargin;
// The plus a plate shows, and the square round it that takes a finger's press.
constexpr Vec2 kPlus{56, 56};
constexpr Vec2 kPlusTouch{kPlate.y, kPlate.y};

/// Where a thing sits on the plate of one end of the bar: `x` reference pixels in from the
/// plate's outer end, on the left (side 0) or the right (side 1).
Vec2 OnPlate(float side, float x) {
    return {side == 0 ? kMargin + x : -(kMargin + kPlate.x - x), 0};
}

/// Runs `operation` of the shop window `name`, so its sounds and rules are the window's own.
void ShopOperation(std::string_view name, void (AnimationManager::*operation)()) {
    if (GameObject* window = FindWindow(kCanvasGlobal, name))
        if (auto* manager = window->GetComponent<AnimationManager>()) (manager->*operation)();
}

void AddLifes() {
    const InitScript* profile = InitScript::Instance;
    if (profile && InitScript::Lifes >= profile->CapOfLife) ShowLevelNotice("Your lives are full");
    else ShopOperation("LiveShop", &AnimationManager::BuyLifeShop);
}

/// A plus at the end of a plate, pressed anywhere on the plate's end.
void PlusButton(GameObject& bar, std::string name, Vec2 at, float side, std::function<void()> onClick) {
    GameObject& touch = ui_kit::PushButton(bar, std::move(name), "", "", {side, 0.5f}, at, kPlusTouch, std::move(onClick));
    touch.GetComponent<Image>()->color = Color::Clear();  // only the plus on it shows
    ui_kit::Picture(touch, "Plus", "badge_plus", {0.5f, 0.5f}, {kPlusTouch.x / 2 - kPlus.x / 2 - 1, 0}, kPlus);
}

}  // namespace

void BuildMapHud(GameObject& levelsMap) {
    GameObject* hud = GameObject::Create("MapHud", &levelsMap);
    auto& canvas = hud->AddComponent<Canvas>();
    canvas.sortingOrder = 4;
    // As the settings button under the bar: a phone taller than 9:16 keeps the plates' width.
    canvas.scaleMode = Canvas::ScaleMode::Expand;
    // The bar spans the top edge; it has no picture of its own, so presses between the plates
    // reach the map.
    GameObject* bar = GameObject::Create("TopBar", hud);
    auto& layout = RectTransform::Of(*bar);
    layout.anchorMin = {0, 1};
    layout.anchorMax = {1, 1};
    layout.pivot = {0.5f, 1};
    layout.size = {0, kBarHeight};
    KeepClearOfNotch(*bar);

    // Plates first, so the icons and numbers lie on them.
    ui_kit::Picture(*bar, "LifesPlate", "hud_plate", {0, 0.5f}, OnPlate(0, kPlate.x / 2), kPlate);
    ui_kit::Picture(*bar, "GemsPlate", "hud_plate", {1, 0.5f}, OnPlate(1, kPlate.x / 2), kPlate);
    ui_kit::Picture(*bar, "Heart", "heart", {0, 0.5f}, OnPlate(0, 44) + Vec2{0, 2}, {76, 76});
    ui_kit::Display(ui_kit::Label(*bar, "Lifes", "", 34, {0, 0.5f}, OnPlate(0, 44) + Vec2{0, 4}, {70, 50}))
        .AddComponent<FlowLabel>()
        .value = [] { return std::to_string(InitScript::Instance ? InitScript::Instance->GetLife() : 0); };
    ui_kit::Display(ui_kit::Label(*bar, "Countdown", "", 32, {0, 0.5f}, OnPlate(0, 125) + Vec2{0, 2}, {86, 50}))
        .AddComponent<LIFESAddCounter>();
    ui_kit::Picture(*bar, "Gem", "gem", {1, 0.5f}, OnPlate(1, 44) + Vec2{0, 2}, {68, 68});
    auto& gems = ui_kit::Display(ui_kit::Label(*bar, "Gems", "", 38, {1, 0.5f}, OnPlate(1, 125) + Vec2{0, 2}, {86, 50}))
                     .AddComponent<FlowLabel>();
    gems.value = [] { return std::to_string(InitScript::Gems); };
    gems.fitFrom = 38;
    // A plus at the right end of each plate: the player's own way into the life and gems shops,
    // not only when a level or a purchase finds them short.
    const float plusAt = kPlate.x - kPlusTouch.x / 2 - 1;
    PlusButton(*bar, "AddLifes", OnPlate(0, plusAt), 0, AddLifes);
    PlusButton(*bar, "AddGems", OnPlate(1, plusAt), 1, [] { ShopOperation("GemsShop", &AnimationManager::BuyGems); });
}

}  // namespace tessera
