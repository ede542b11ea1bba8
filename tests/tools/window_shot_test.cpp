#include "tools/window_shot.h"

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/text.h"
#include "tools/scenario_game.h"

namespace tessera {
namespace {

std::string TextOf(const char* path) {
    const GameObject* o = GameObject::Find(path);
    const Text* text = o ? o->GetComponent<Text>() : nullptr;
    return text ? text->text : "(no text at " + std::string(path) + ")";
}

// The shop is only ever opened by a boost button, which tells it what to sell: shown any other
// way it would be an empty frame that neither a shot nor a layout check could judge.
TEST(WindowShot, BoostShopShowsTheBoostItSellsWithCountsAndPrices) {
    ScenarioGame game(TESSERA_SOURCE_ASSETS, 1080, 1920);
    ASSERT_EQ(game.Start(), "");
    ASSERT_EQ(ShowWindow(game, "BoostShop", 1), "");
    EXPECT_EQ(TextOf("CanvasGlobal/BoostShop/Image/Title"), "Bombs");
    EXPECT_NE(TextOf("CanvasGlobal/BoostShop/Image/Description"), "");
    for (const char* pack : {"BuyBoost1", "BuyBoost2", "BuyBoost3"}) {
        const std::string at = std::string("CanvasGlobal/BoostShop/Image/") + pack;
        EXPECT_NE(TextOf((at + "/Count").c_str()), "") << pack;
        EXPECT_NE(TextOf((at + "/Price").c_str()), "") << pack;
    }
}

}  // namespace
}  // namespace tessera
