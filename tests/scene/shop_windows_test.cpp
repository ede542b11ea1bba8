/*
 * Checks shop, offer and reward windows as they stand on the screen: prices and words keep clear
 * of the pictures beside them, and the reward's words agree with its picture. The edge helpers
 * turn a widget's own rectangle into screen x positions through its placement, so that a label, a
 * picture and a button can be compared directly. Label widths come from font metrics, which are
 * installed before a game starts. The tests then bring up a window and let the game run a little
 * before reading it.
 */
#include "scene/shop_windows.h"

#include <gtest/gtest.h>

#include <string>

#include "../level/game_fixture.h"
#include "kit/windows.h"
#include "platform/game_object.h"
#include "platform/sdl/font_metrics.h"
#include "platform/text.h"
#include "platform/text_metrics.h"
#include "platform/widget.h"
#include "kit/reward_icon.h"
#include "profile/init_script.h"
#include "ui/boost_shop.h"
#include "tools/window_shot.h"

namespace tessera::testing {
namespace {

/// Where a label's text begins and ends on the screen, as its alignment places it.
std::pair<float, float> TextSpan(const GameObject& label) {
    const auto* text = label.GetComponent<Text>();
    const auto placed = PlacementOf(label);
    // Measured as one line in the label's own size and face, so the span holds for text that does
    // not wrap.
    const float width = TextWidth(text->text, text->fontSize, text->face);
    float left = placed->rect.min.x;
    // With a rectangle 100 wide from x = -50 and text 40 wide, centring gives -50 + 30 = -20 and
    // right alignment gives -50 + 60 = 10.
    if (text->alignment == TextAlign::Center) left += (placed->rect.size.x - width) / 2;
    if (text->alignment == TextAlign::Right) left += placed->rect.size.x - width;
    return {placed->frame.Apply({left, 0}).x, placed->frame.Apply({left + width, 0}).x};
}
float RightEdge(const GameObject& o) {
    const auto placed = PlacementOf(o);
    return placed->frame.Apply(placed->rect.min + placed->rect.size).x;
}
float LeftEdge(const GameObject& o) {
    const auto placed = PlacementOf(o);
    return placed->frame.Apply(placed->rect.min).x;
}

/// The price on `button` stands clear of its gem and inside the button.
void ExpectPriceClear(const std::string& path) {
    // A failed ASSERT returns from this helper only, so the calling test goes on to its next
    // price.
    const GameObject* button = GameObject::Find(path);
    ASSERT_NE(button, nullptr) << path;
    const GameObject& price = *button->FindChild("Price");
    const auto [left, right] = TextSpan(price);
    const std::string& shown = price.GetComponent<Text>()->text;
    EXPECT_GE(left, RightEdge(*button->FindChild("Gem"))) << path << ": \"" << shown << "\" runs into its gem";
    EXPECT_LE(right, RightEdge(*button)) << path << ": \"" << shown << "\" runs past its button";
    EXPECT_GE(LeftEdge(*button->FindChild("Gem")), LeftEdge(*button)) << path;
}

class ShopWindowsTest : public GameTest {
protected:
    void SetUp() override {
        std::string error;
        // If the metrics fail to install, the assertion leaves before Start(), and the test body
        // is not run.
        ASSERT_TRUE(InstallFontMetrics(TESSERA_SOURCE_ASSETS, error)) << error;
        Start();
    }
};

TEST_F(ShopWindowsTest, EveryPriceStandsClearOfItsGem) {
    auto& shop = *FindWindow(kCanvasGlobal, "BoostShop")->GetComponent<BoostShop>();
    // The loop relies on None coming after every real boost in the enum.
    for (int type = 0; type < int(BoostType::None); ++type) {
        shop.SetBoost(BoostType(type));
        game.Wait(0.6);
        for (int offer = 1; offer <= 3; ++offer)
            ExpectPriceClear("CanvasGlobal/BoostShop/Image/BuyBoost" + std::to_string(offer));
        // Hidden again so that the next type's prices are read from a window brought up anew.
        shop.gameObject().SetActive(false);
    }
    for (const char* window : {"LiveShop", "MenuPreGameOver"}) {
        OpenWindow(kCanvasGlobal, window);
        game.Wait(0.6);
    }
    ExpectPriceClear("CanvasGlobal/LiveShop/Image/BuyLife");
    ExpectPriceClear("CanvasGlobal/MenuPreGameOver/Image/Play");
}

// The continue offer's button says what it adds between its picture and its price, touching
// neither, for a move limit and for a time limit.
TEST(ShopWindows, TheContinueButtonsWordsStandClearOfItsPictureAndPrice) {
    std::string error;
    ASSERT_TRUE(InstallFontMetrics(TESSERA_SOURCE_ASSETS, error)) << error;
    for (int level : {1, 4}) {
        ScenarioGame offer(TESSERA_SOURCE_ASSETS);
        // One star for each earlier level, stored before Start(): level 4 needs keys 001 to 003,
        // level 1 none. The two fixed zeros pad single-digit numbers only.
        for (int won = 1; won < level; ++won) offer.engine().store().SetInt("Level.00" + std::to_string(won) + ".StarsCount", 1);
        ASSERT_EQ(offer.Start(), "");
        ASSERT_EQ(ShowWindow(offer, "PreFailed", level), "");
        const GameObject& buy = *GameObject::Find("CanvasGlobal/PreFailed/Buy");
        const auto [left, right] = TextSpan(*buy.FindChild("Words"));
        const std::string& words = buy.FindChild("Words")->GetComponent<Text>()->text;
        // The words need a gap of at least 4 on both sides, where the prices above may touch their
        // gem.
        EXPECT_GE(left, RightEdge(*buy.FindChild("Icon")) + 4) << "\"" << words << "\" touches the picture";
        EXPECT_LE(right + 4, LeftEdge(*buy.FindChild("Gem"))) << "\"" << words << "\" touches the price";
    }
}

// The reward window's words name what its picture shows, whichever reward the profile last asked
// a video for: a picture of gems over "Lives refilled" told the player two things at once.
TEST_F(ShopWindowsTest, TheRewardsWordsNameTheRewardItsPictureShows) {
    GameObject& window = *FindWindow(kCanvasGlobal, "Reward");
    auto& icon = *window.FindChild("Image/Icon")->GetComponent<RewardIcon>();
    const Text& words = *window.FindChild("Image/What")->GetComponent<Text>();
    for (const RewardedAdsType asked : {RewardedAdsType::GetGems, RewardedAdsType::GetLifes})
        for (const auto& [picture, said] : {std::pair{0, "+5 gems"}, {1, "Lives refilled"}}) {
            // The reward asked for is set apart from the picture, so two of the four passes have
            // them disagree; the words must follow the picture. Both are set before the window is
            // activated, and hiding it afterwards makes each pass a new activation.
            InitScript::Instance->currentReward = asked;
            icon.SetIconSprite(picture);
            window.SetActive(true);
            game.Wait(0.1);
            EXPECT_EQ(words.text, said) << "picture " << picture;
            window.SetActive(false);
        }
}

}  // namespace
}  // namespace tessera::testing
