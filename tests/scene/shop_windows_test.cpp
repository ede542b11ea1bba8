#include "scene/shop_windows.h"

#include <gtest/gtest.h>

#include <string>

#include "../level/game_fixture.h"
#include "platform/game_object.h"
#include "platform/sdl/font_metrics.h"
#include "platform/text.h"
#include "platform/text_metrics.h"
#include "platform/widget.h"
#include "profile/boost_shop.h"
#include "ui/windows.h"

namespace tessera::testing {
namespace {

class ShopWindowsTest : public GameTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(InstallFontMetrics(TESSERA_SOURCE_ASSETS, error)) << error;
        Start();
    }

    /// Where the price's digits begin and end on the screen, as its alignment places them.
    static std::pair<float, float> DigitsSpan(const GameObject& price) {
        const auto* text = price.GetComponent<Text>();
        const auto placed = PlacementOf(price);
        const float width = TextWidth(text->text, text->fontSize);
        float left = placed->rect.min.x;
        if (text->alignment == TextAlign::Center) left += (placed->rect.size.x - width) / 2;
        if (text->alignment == TextAlign::Right) left += placed->rect.size.x - width;
        return {placed->frame.Apply({left, 0}).x, placed->frame.Apply({left + width, 0}).x};
    }
    static float RightEdge(const GameObject& o) {
        const auto placed = PlacementOf(o);
        return placed->frame.Apply(placed->rect.min + placed->rect.size).x;
    }
    static float LeftEdge(const GameObject& o) {
        const auto placed = PlacementOf(o);
        return placed->frame.Apply(placed->rect.min).x;
    }

    /// The price on `button` stands clear of its gem and inside the button.
    void ExpectPriceClear(const std::string& path) {
        const GameObject* button = GameObject::Find(path);
        ASSERT_NE(button, nullptr) << path;
        const GameObject& price = *button->FindChild("Price");
        const auto [left, right] = DigitsSpan(price);
        const std::string& shown = price.GetComponent<Text>()->text;
        EXPECT_GE(left, RightEdge(*button->FindChild("Gem"))) << path << ": \"" << shown << "\" runs into its gem";
        EXPECT_LE(right, RightEdge(*button)) << path << ": \"" << shown << "\" runs past its button";
        EXPECT_GE(LeftEdge(*button->FindChild("Gem")), LeftEdge(*button)) << path;
    }
};

TEST_F(ShopWindowsTest, EveryPriceStandsClearOfItsGem) {
    auto& shop = *FindWindow(kCanvasGlobal, "BoostShop")->GetComponent<BoostShop>();
    for (int type = 0; type < int(BoostType::None); ++type) {
        shop.SetBoost(BoostType(type));
        game.Wait(0.6);
        for (int offer = 1; offer <= 3; ++offer)
            ExpectPriceClear("CanvasGlobal/BoostShop/Image/BuyBoost" + std::to_string(offer));
        shop.gameObject().SetActive(false);
    }
    for (const char* window : {"LiveShop", "MenuPreGameOver"}) {
        OpenWindow(kCanvasGlobal, window);
        game.Wait(0.6);
    }
    ExpectPriceClear("CanvasGlobal/LiveShop/Image/BuyLife");
    ExpectPriceClear("CanvasGlobal/MenuPreGameOver/Image/Play");
}

}  // namespace
}  // namespace tessera::testing
