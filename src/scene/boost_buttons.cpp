#include "scene/boost_buttons.h"

#include "level/level_manager.h"
#include "level/boost_icon.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/text.h"
#include "scene/ui_kit.h"

namespace tessera {

namespace {

using namespace ui_kit;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kButtonSize = 110;
constexpr float kBadgeSize = 50;
// The badge sits on the button's lower right corner, over the picture's edge.
constexpr Vec2 kBadgeAnchor{0.82f, 0.18f};

}  // namespace

std::string BoostTitle(BoostType type) {
    switch (type) {
        case BoostType::ExtraMoves: return "extra moves";
        case BoostType::Packages: return "packages";
        case BoostType::Stripes: return "stripes";
        case BoostType::ExtraTime: return "extra seconds";
        case BoostType::Bomb: return "bombs";
        case BoostType::Colorful_bomb: return "colour bombs";
        case BoostType::Hand: return "hands";
        case BoostType::Random_color: return "colour wands";
        case BoostType::None: break;
    }
    // Reached for None and for a value outside the enum, so the caller gets a usable word either
    // way.
    return "boosts";
}

BoostIcon& BuildBoostButton(GameObject& parent, std::string name, BoostType type, Vec2 anchor, Vec2 offset) {
    const std::string picture = "boost_" + std::string(BoostTypeName(type));
    GameObject& button = Picture(parent, std::move(name), picture, anchor, offset, {kButtonSize, kButtonSize});
    auto& icon = button.AddComponent<BoostIcon>();
    icon.type = type;
    button.AddComponent<Button>().onClick.push_back([&icon] { icon.ActivateBoost(); });

    GameObject& indicator = Group(button, "Indicator", {0.5f, 0.5f}, {}, {kButtonSize, kButtonSize});
    RectTransform::Of(indicator).FillParent();
    GameObject& badges = Group(indicator, "Image", kBadgeAnchor, {}, {kBadgeSize, kBadgeSize});
    GameObject& count = Picture(badges, "Count", "badge_count", kCentre, {}, {kBadgeSize, kBadgeSize});
    icon.boostCount = Display(Label(count, "Text", "0", 28, kCentre, {0, 1}, {kBadgeSize, kBadgeSize})).GetComponent<Text>();
    Picture(badges, "Check", "badge_check", kCentre, {}, {kBadgeSize, kBadgeSize}).SetActive(false);
    // The plus covers the badge: with none owned, a press shops for more. The icon shows or hides
    // it from the count as it is switched on; until then it stands as a new player first sees it,
    // so a window whose pictures are made before it opens has the plus's made too.
    Picture(indicator, "Plus", "badge_plus", kBadgeAnchor, {}, {kBadgeSize, kBadgeSize});

    // A round shade over the round button, and the padlock on it.
    GameObject& lock = Picture(button, "Lock", "particle_circle", kCentre, {}, {kButtonSize, kButtonSize},
                               Color{0.1f, 0.05f, 0.15f, 0.75f});
    RectTransform::Of(lock).FillParent();
    Picture(lock, "Padlock", "lock", kCentre, {}, {56, 56});
    lock.SetActive(false);
    return icon;
}

void BuildPreLevelBoosts(GameObject& panel, float y) {
    const BoostType kinds[3] = {BoostType::Packages, BoostType::Stripes, BoostType::Colorful_bomb};
    // Offsets are (i - 1) * 150, giving -150, 0 and 150, so the middle button lands on the panel's
    // centre line.
    for (int i = 0; i < 3; ++i)
        BuildBoostButton(panel, "Boost" + std::to_string(i + 1), kinds[i], kCentre, {float(i - 1) * 150, y});
}

void BuildInGameBoosts(GameObject& canvas, LevelManager& manager) {
    GameObject& bar = Picture(canvas, "Boosts", "hud_panel", {0.5f, 0}, {0, 92}, {640, 150});
    // Lets the panel picture stretch to the full 640 by 150.
    bar.GetComponent<Image>()->preserveAspect = false;
    struct Place {
        BoostType type;
        float x;
    };
    // Neighbouring places are 150 apart and buttons 110 wide, which leaves a gap of 40.
    const Place places[] = {{BoostType::ExtraMoves, -225}, {BoostType::ExtraTime, -225}, {BoostType::Bomb, -75},
                            {BoostType::Random_color, 75}, {BoostType::Hand, 225}};
    // Emptied first, so building the bar again does not leave icons of an earlier bar in the list.
    manager.InGameBoosts.clear();
    for (const Place& p : places)
        manager.InGameBoosts.emplace_back(
            &BuildBoostButton(bar, std::string(BoostTypeName(p.type)), p.type, kCentre, {p.x, 0}));
}

}  // namespace tessera
