/*
 * Builds the six windows for continues, lives, boosts, gems and video rewards, and sets the prices
 * behind them. Each builder makes one window under the canvas, takes its AnimationManager and
 * hooks the buttons to that manager or, for boost packs, to the window's shop component. Texts
 * that depend on the level or the profile are passed to Live as functions that read the current
 * state. Price labels start empty for the window's behaviour to fill, apart from one fixed price
 * written while building. ApplyShopSettings separately hands the continue price, the video reward
 * and the ad rule to the level manager and the profile.
 */
#include "scene/shop_windows.h"

#include <array>
#include <cctype>
#include <functional>
#include <string>
#include <string_view>

#include "level/level_manager.h"
#include "platform/button.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/text.h"
#include "ui/boost_shop.h"
#include "profile/init_script.h"
#include "profile/life_shop.h"
#include "profile/lifes_add_counter.h"
#include "profile/pre_failed.h"
#include "profile/purchase.h"
#include "scene/boost_buttons.h"
#include "scene/ui_kit.h"
#include "scene/window_kit.h"
#include "ui/animation_manager.h"
#include "kit/reward_icon.h"

namespace tessera {

namespace {

using namespace ui_kit;

constexpr Vec2 kCentre{0.5f, 0.5f};
const Color kDone = Color::Bytes(120, 230, 120);
const Color kNotDone = Color::Bytes(240, 110, 110);

// ---- Prices and packs -------------------------------------------------------------------------
// A new player starts with 20 gems and a video gives 5: a continue or a small pack is a video or two
// away, a refill of every life costs about as much as two continues, and a bigger pack is always the
// better buy per boost.

constexpr int32_t kLifeRefillCost = 12;
// ApplyShopSettings writes this into the profile. The window texts read the profile's figure and
// fall back on this one only when there is no profile.
constexpr int32_t kRewardedGems = 5;

// One row of the price table. The description views a string literal, which lives as long as the
// program, and BuildBoostShop copies it into a std::string of its own.
struct Offer {
    BoostType type;
    std::string_view description;
    std::array<int32_t, 3> prices;  ///< for 1, 3 and 6 boosts
};
constexpr std::array<int32_t, 3> kPackCounts = {1, 3, 6};

/// Every boost, in BoostType order.
constexpr std::array<Offer, 8> kOffers = {{
    {BoostType::ExtraMoves, "Five more moves,\nthe moment you need them", {4, 10, 18}},
    {BoostType::Packages, "Five packages on the board\nas the level starts", {5, 12, 21}},
    {BoostType::Stripes, "Five striped pieces on the\nboard as the level starts", {5, 12, 21}},
    {BoostType::ExtraTime, "Thirty more seconds\non the clock", {4, 10, 18}},
    {BoostType::Bomb, "Blows up any piece\nyou tap", {4, 10, 18}},
    {BoostType::Colorful_bomb, "A colour bomb on the board\nas the level starts", {7, 18, 32}},
    {BoostType::Hand, "Swap any two neighbours,\nmatch or not", {3, 8, 14}},
    {BoostType::Random_color, "Paints the pieces around the\none you tap in its colour", {5, 12, 21}},
}};

// ---- Building blocks --------------------------------------------------------------------------

/// A gem and the price after it (the child "Price", filled by the window's behaviour as it opens).
/// The digits begin where the gem ends, so a longer price grows away from the gem, never into it.
void PriceTag(GameObject& parent, Vec2 anchor, Vec2 offset, float height) {
    // Room for a two-digit price after the gem; the text starts at `offset` whatever its length.
    const float priceWidth = height * 1.8f;
    // The gem's centre lies 0.6 heights left of `offset` and the gem is one height wide, so a gap
    // of 0.1 heights stays before the digits. At offset 150 and height 50 the gem spans 95 to 145
    // and the price starts at 150.
    Picture(parent, "Gem", "gem", anchor, {offset.x - height * 0.6f, offset.y}, {height, height});
    Display(Label(parent, "Price", "", height * 0.95f, anchor, {offset.x + priceWidth / 2, offset.y},
                  {priceWidth, height}, Color::White(), kInk))
        .GetComponent<Text>()
        ->alignment = TextAlign::Left;
}

/// A green button saying `words` on its left and its gem price on its right.
GameObject& BuyButton(GameObject& parent, std::string name, std::string words, Vec2 offset, Vec2 size,
                      std::function<void()> onClick) {
    // The button gets no caption of its own, because its words and its price are separate labels
    // laid side by side on it.
    GameObject& button = PushButton(parent, std::move(name), "button_green", "", kCentre, offset, size, std::move(onClick));
    Display(Label(button, "Words", std::move(words), size.y * 0.42f, kCentre, {-size.x * 0.17f, 2},
                  {size.x * 0.6f, size.y}, Color::White(), kInk));
    // These shares of the width keep words and gem apart. On a 380 by 110 button the words' box
    // ends at about 49 and the gem begins at about 52, so a button much taller for its width would
    // make them overlap.
    PriceTag(button, kCentre, {size.x * 0.28f, 2}, size.y * 0.45f);
    return button;
}

/// A blue button that starts a rewarded video for the window.
GameObject& VideoButton(GameObject& parent, std::string name, std::string words, Vec2 offset, Vec2 size,
                        AnimationManager& window) {
    // The handler holds a reference to the window's manager, so the manager has to live as long as
    // the button can be pressed.
    GameObject& button = PushButton(parent, std::move(name), "button_blue", "", kCentre, offset, size,
                                    [&window] { window.ShowAds(); });
    Label(button, "Play", "\u25B6", size.y * 0.5f, kCentre, {-size.x * 0.5f + size.y * 0.6f, 2}, {size.y, size.y},
          Color::White(), kInk);
    // The words' box starts where the play sign's box ends, 1.1 heights from the left edge, and
    // stops 0.2 heights short of the right edge. On a 420 by 96 button it runs from about -104 to
    // 191.
    Display(Label(button, "Words", std::move(words), size.y * 0.4f, kCentre, {size.y * 0.45f, 2},
                  {size.x - size.y * 1.3f, size.y}, Color::White(), kInk));
    return button;
}

void CloseButton(GameObject& panel, AnimationManager& window) {
    // The qualifier is needed: this function's own name hides the kit's CloseButton from an
    // unqualified call.
    ui_kit::CloseButton(panel, [&window] { window.CloseMenu(); });
}

// Returns the label so that a caller can make its text live, as the boost shop does.
GameObject& Title(GameObject& panel, std::string words, float y) {
    // Narrow enough to leave the close button in the corner its own.
    return Label(panel, "Title", std::move(words), 54, kCentre, {0, y}, {380, 80}, kGold);
}

/// What a continue adds to the level on the screen: "5 more moves", or "+5 moves" on a button.
std::string ExtraLimit(bool onButton) {
    // Looks the level up at each call, so the words follow its limit type and amounts. With no
    // level manager it speaks of 5 moves.
    const LevelManager* level = LevelManager::THIS;
    const bool time = level && level->limitType == LIMIT::TIME;
    const int32_t amount = time ? level->ExtraFailedSecs : (level ? level->ExtraFailedMoves : 5);
    return (onButton ? "+" : "") + std::to_string(amount) + (onButton ? " " : " more ") + (time ? "seconds" : "moves");
}

// ---- The windows ------------------------------------------------------------------------------

/// The continue offer. The whole window swings in with its banner (its backdrop stays put); the
/// banner stops (WaitForGiveUp) until the player buys, watches or gives up.
void BuildPreFailed(GameObject& overlay) {
    GameObject& window = Window(overlay, "PreFailed", {620, 740});
    AnimationManager& manager = Manager(window);
    auto& offer = window.AddComponent<PreFailed>();
    SpriteLibrary& sprites = Engine::Get().sprites();
    // The moves picture goes first and the time picture second; the button's icon below starts out
    // with the moves one.
    offer.buyButtons = {sprites.Get("boost_ExtraMoves"), sprites.Get("boost_ExtraTime")};

    GameObject& banner = Group(window, "Banner", kCentre, {}, {620, 740});
    GameObject& ribbon = Picture(banner, "Ribbon", "window_ribbon", kCentre, {0, 345}, {660, 130});
    ribbon.GetComponent<Image>()->preserveAspect = false;
    Live(Label(ribbon, "Title", "", 52, kCentre, {0, 8}, {500, 80}, kGold), [] {
        return LevelManager::THIS && LevelManager::THIS->limitType == LIMIT::TIME ? "Out of time!" : "Out of moves!";
    });
    Live(Label(banner, "Hint", "", 32, kCentre, {0, 225}, {540, 60}, Color::White(), kInk),
         [] { return "Play on with " + ExtraLimit(false) + "?"; });
    GameObject& targets = Group(banner, "Targets", kCentre, {0, 110}, {520, 150});
    const char* marks[2] = {"Goal", "Score for one star"};
    for (int n = 1; n <= 2; ++n) {
        // The two rows stand at 38 and -38, evenly about the middle of the group.
        const float y = 38 - float(n - 1) * 76;
        Label(targets, "Mark" + std::to_string(n), marks[n - 1], 32, kCentre, {50, y}, {380, 60}, Color::White(), kInk)
            .GetComponent<Text>()
            ->alignment = TextAlign::Left;
        // The tick and the cross of a row lie on the same spot, so whatever shows one has to hide
        // the other.
        Label(targets, "TargetCheck" + std::to_string(n), "\u2714", 46, kCentre, {-190, y}, {70, 70}, kDone, kInk);
        Label(targets, "TargetUnCheck" + std::to_string(n), "\u2718", 46, kCentre, {-190, y}, {70, 70}, kNotDone, kInk);
    }

    // The real handler needs the button itself, which exists only once PushButton has returned, so
    // an empty one goes in first and is replaced on the next line. Capturing `buy` by reference
    // binds to the object it refers to, not to the local name, so the handler stays valid after
    // this function ends.
    GameObject& buy = PushButton(window, "Buy", "button_green", "", kCentre, {0, -35}, {470, 124}, [] {});
    buy.GetComponent<Button>()->onClick = {[&manager, &buy] { manager.BuyFailed(*buy.GetComponent<Button>()); }};
    offer.buyButton = Picture(buy, "Icon", "boost_ExtraMoves", kCentre, {-180, 4}, {76, 76}).GetComponent<Image>();
    Live(Display(Label(buy, "Words", "", 36, kCentre, {-22, 4}, {230, 80}, Color::White(), kInk)),
         [] { return ExtraLimit(true); });
    PriceTag(buy, kCentre, {150, 4}, 50);

    // Switched off from the start, unlike the video buttons of the life and gem shops, so it stays
    // hidden until something activates it.
    VideoButton(window, "Video", "Watch a video", {0, -160}, {420, 96}, manager).SetActive(false);
    PushButton(window, "GiveUp", "button_orange", "Give up", kCentre, {0, -268}, {260, 84},
               [&manager] { manager.GiveUp(); });
}

/// Nothing in the game opens it; it sells one continue for a fixed price, as the offer does.
void BuildMenuPreGameOver(GameObject& overlay) {
    GameObject& window = Window(overlay, "MenuPreGameOver", {600, 560});
    AnimationManager& manager = Manager(window);
    GameObject& panel = Panel(window);
    Title(panel, "Last chance!", 200);
    Picture(panel, "Picture", "boost_ExtraMoves", kCentre, {0, 70}, {140, 140});
    Live(Label(panel, "Offer", "", 34, kCentre, {0, -50}, {540, 90}, Color::White(), kInk),
         [] { return "Keep playing with\n" + ExtraLimit(false); });
    GameObject& play = BuyButton(panel, "Play", "Play on", {0, -170}, {380, 110}, [&manager] { manager.Play(); });
    // This price is a constant, so it is written once here into the label that PriceTag left
    // empty.
    play.FindChild("Price")->GetComponent<Text>()->text = std::to_string(kPreGameOverCost);
    CloseButton(panel, manager);
}

void BuildLiveShop(GameObject& overlay) {
    GameObject& window = Window(overlay, "LiveShop", {600, 700});
    // The refill price goes to the LifeShop component; the button below gets only an empty price
    // label.
    window.AddComponent<LifeShop>().CostIfRefill = kLifeRefillCost;
    AnimationManager& manager = Manager(window);
    GameObject& panel = Panel(window);
    Title(panel, "More lives", 270);
    GameObject& heart = Picture(panel, "Heart", "heart", kCentre, {0, 140}, {170, 170});
    Live(Label(heart, "Lifes", "", 60, kCentre, {0, 4}, {140, 90}), [] { return std::to_string(InitScript::Lifes); });
    // Without a profile neither the cap nor the refill time can be read, so that case shares the
    // answer for full lives. The first return spells out std::string because both returns of the
    // lambda must deduce the same type.
    Live(Label(panel, "Next", "", 32, kCentre, {0, 15}, {540, 56}, Color::White(), kInk), [] {
        const InitScript* profile = InitScript::Instance;
        if (!profile || InitScript::Lifes >= profile->CapOfLife) return std::string("Your lives are full");
        return "Next life in " + LIFESAddCounter::Format(InitScript::RestLifeTimer, profile->TotalTimeForRestLifeHours > 0);
    });
    BuyButton(panel, "BuyLife", "Refill all", {0, -95}, {400, 116}, [&manager] { manager.BuyLife(); });
    VideoButton(panel, "Watch", "Watch a video", {0, -230}, {420, 96}, manager);
    CloseButton(panel, manager);
}

void BuildBoostShop(GameObject& overlay) {
    GameObject& window = Window(overlay, "BoostShop", {640, 720});
    // One window serves every boost: the component holds the whole product list, and its
    // `boostType` tells which one the title names. A product carries no type of its own, only its
    // place in the list, which is why the table has to keep BoostType order.
    auto& shop = window.AddComponent<BoostShop>();
    SpriteLibrary& sprites = Engine::Get().sprites();
    for (const Offer& o : kOffers)
        shop.boostProducts.push_back({sprites.Get("boost_" + std::string(BoostTypeName(o.type))),
                                      std::string(o.description), kPackCounts, o.prices});
    AnimationManager& manager = Manager(window);
    GameObject& panel = Panel(window);
    // The emptiness check guards the access to the first letter. The cast to unsigned char matters
    // because std::toupper is undefined for negative values, which a plain char may hold.
    Live(Title(panel, "", 280), [&shop] {
        std::string title = BoostTitle(shop.boostType);
        if (!title.empty()) title[0] = char(std::toupper(static_cast<unsigned char>(title[0])));
        return title;
    });
    // The component keeps pointers to this picture and to the description label, because both
    // belong to the boost on offer and not to the window.
    shop.icon = Picture(panel, "Icon", "", kCentre, {0, 150}, {150, 150}).GetComponent<Image>();
    GameObject& words = Label(panel, "Description", "", 32, kCentre, {0, 25}, {540, 90}, Color::White(), kInk);
    shop.description = words.GetComponent<Text>();
    for (int i = 1; i <= 3; ++i) {
        // Columns stand at -190, 0 and 190, which leaves 20 between packs 170 wide. The handler
        // copies `i`, since the loop variable is gone by the time of a press, and passes the
        // pack's number from 1 to 3, not how many boosts it holds.
        GameObject& pack = PushButton(panel, "BuyBoost" + std::to_string(i), "button_blue", "", kCentre,
                                      {float(i - 2) * 190, -150}, {170, 200}, [&shop, i] { shop.BuyBoost(i); });
        Label(pack, "Count", "", 56, kCentre, {0, 40}, {150, 80});
        PriceTag(pack, kCentre, {8, -50}, 46);
    }
    Label(panel, "Hint", "Bigger packs, better value", 26, kCentre, {0, -290}, {540, 44}, Color::White(), kInk);
    CloseButton(panel, manager);
}

void BuildGemsShop(GameObject& overlay) {
    GameObject& window = Window(overlay, "GemsShop", {600, 640});
    AnimationManager& manager = Manager(window);
    GameObject& panel = Panel(window);
    Title(panel, "More gems", 240);
    Picture(panel, "Gem", "gem", kCentre, {0, 115}, {150, 150});
    Live(Label(panel, "Have", "", 34, kCentre, {0, -5}, {540, 56}, Color::White(), kInk),
         [] { return "You have " + std::to_string(InitScript::Gems) + " gems"; });
    // Reads the amount from the profile, so the promise follows the profile's setting even if that
    // differs from the constant.
    Live(Label(panel, "Offer", "", 32, kCentre, {0, -85}, {540, 90}, kGold, kInk), [] {
        const int32_t gems = InitScript::Instance ? InitScript::Instance->rewardedGems : kRewardedGems;
        return "Watch a short video\nfor " + std::to_string(gems) + " free gems";
    });
    VideoButton(panel, "Watch", "Watch a video", {0, -190}, {420, 100}, manager);
    CloseButton(panel, manager);
}

void BuildReward(GameObject& overlay) {
    GameObject& window = Window(overlay, "Reward", {560, 560});
    AnimationManager& manager = Manager(window);
    GameObject& panel = Panel(window);
    Title(panel, "Well watched!", 210);
    GameObject& icon = Picture(panel, "Icon", "gem", kCentre, {0, 60}, {180, 180});
    auto& reward = icon.AddComponent<RewardIcon>();
    SpriteLibrary& sprites = Engine::Get().sprites();
    // Holds the same heart sprite that the text below compares with, so changing the picture for
    // lives means changing both places.
    reward.sprites = {sprites.Get("gem"), sprites.Get("heart")};
    reward.icon = icon.GetComponent<Image>();
    // The words say what the picture shows, the reward the video gave.
    const Sprite* heart = sprites.Get("heart");
    // Tells the rewards apart by comparing sprite pointers, which needs both lookups of "heart" to
    // yield the same pointer. Any other picture, or none, reads as gems. `heart` is captured by
    // value because it is a local variable.
    Live(Label(panel, "What", "", 38, kCentre, {0, -90}, {480, 60}, Color::White(), kInk), [&reward, heart] {
        const Image* shown = reward.icon.get();
        if (shown && shown->sprite == heart) return std::string("Lives refilled");
        const InitScript* profile = InitScript::Instance;
        return "+" + std::to_string(profile ? profile->rewardedGems : kRewardedGems) + " gems";
    });
    PushButton(panel, "Ok", "button_green", "Great!", kCentre, {0, -188}, {260, 96}, [&manager] { manager.CloseMenu(); });
}

}  // namespace

// The engine's sprite library has to be ready, as the builders fetch pictures at once. The level
// manager and the profile may still be missing, since the builders read them only inside the text
// functions, which check for null.
void BuildShopWindows(GameObject& canvasGlobal) {
    BuildPreFailed(canvasGlobal);
    BuildMenuPreGameOver(canvasGlobal);
    BuildLiveShop(canvasGlobal);
    BuildBoostShop(canvasGlobal);
    BuildGemsShop(canvasGlobal);
    BuildReward(canvasGlobal);
}

// Covers only the settings kept outside the windows; the refill price and the boost prices are set
// on the shop components while those are built.
void ApplyShopSettings(LevelManager& manager, InitScript& profile) {
    manager.FailedCost = kContinueCost;
    profile.rewardedGems = kRewardedGems;
    // A video after every third lost level, never in the middle of play.
    profile.enableVidoraAds = true;
    profile.SetAdsEvents({{GameState::GameOver, AdType::VidoraAdsVideo, 3, 0}});
}

}  // namespace tessera
