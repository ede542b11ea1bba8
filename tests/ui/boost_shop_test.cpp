/*
 * Checks the shop that sells boosts for gems: SetBoost opens it on one boost, and BuyBoost takes
 * the gems, adds the pack to the store and closes the window. Most purchases call BuyBoost
 * directly, and one goes through the button. Results are read from the gem balance, the store, the
 * labels and, for the full round of packs, the saved file.
 */
#include "ui/boost_shop.h"

#include "../level/game_fixture.h"
#include "kit/windows.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/text.h"
#include "profile/init_script.h"

namespace tessera::testing {
namespace {

// Each test begins with the game started and 100 gems, set after Start so that they replace the
// balance it began with.
class BoostShopTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        InitScript::Gems = 100;
    }
    BoostShop& shop() { return *FindWindow(kCanvasGlobal, "BoostShop")->GetComponent<BoostShop>(); }
    // Offers count from 1, as in the object names, while the product's arrays count from 0.
    std::string Shown(int offer, const char* child) {
        const std::string path = "Image/BuyBoost" + std::to_string(offer) + "/" + child;
        return shop().gameObject().FindChild(path)->GetComponent<Text>()->text;
    }
    /// What the file on disk says, read as the next start of the game would.
    int32_t OnDisk(std::string_view key) {
        // A second store opened on the same file sees only what was written out, not what the
        // running game holds in memory.
        KeyValueStore disk = KeyValueStore::Open(game.engine().config().dataDir / "profile.json", [](const std::string&) {});
        return disk.GetInt(key);
    }
};

TEST_F(BoostShopTest, EveryBoostSellsEachPackAndTheCountReachesTheDisk) {
    // BoostType::None closes the list of boosts, so its value serves as their number.
    for (int type = 0; type < int(BoostType::None); ++type)
        for (int offer = 1; offer <= 3; ++offer) {
            const auto boost = BoostType(type);
            const std::string_view key = BoostTypeName(boost);
            // Starting from zero makes the stored count equal to this pack alone.
            store().SetInt(key, 0);
            const int32_t gems = InitScript::Gems;
            shop().SetBoost(boost);
            const BoostProduct& product = *shop().Product();
            const int32_t count = product.count[size_t(offer - 1)], price = product.GemPrices[size_t(offer - 1)];
            EXPECT_EQ(Shown(offer, "Count"), "x" + std::to_string(count)) << key;
            EXPECT_EQ(Shown(offer, "Price"), std::to_string(price)) << key;
            EXPECT_GT(price, 0) << key;
            shop().BuyBoost(offer);
            EXPECT_EQ(InitScript::Gems, gems - price) << key << " pack " << offer;
            EXPECT_EQ(OnDisk(key), count) << key << " pack " << offer;
            EXPECT_EQ(OnDisk("Gems"), gems - price) << key;
            EXPECT_FALSE(shop().gameObject().activeSelf()) << "a purchase closes the shop";
            // The balance carries over from one purchase to the next. A balance of 40 or more is
            // not topped up, so the loop relies on no pack costing more than 40.
            if (InitScript::Gems < 40) InitScript::Gems = 100;
        }
}

TEST_F(BoostShopTest, ThePackButtonBuysAndABiggerPackIsTheBetterBuy) {
    shop().SetBoost(BoostType::Bomb);
    game.Wait(0.5);
    ASSERT_EQ(game.Click("CanvasGlobal/BoostShop/Image/BuyBoost2"), "");
    EXPECT_EQ(store().GetInt("Bomb"), 3);
    // The price of one piece must fall strictly from pack to pack. Whole-number division would
    // hide differences: 10 gems for 3 and 7 for 2 would both give 3.
    for (const BoostProduct& product : shop().boostProducts)
        for (size_t i = 1; i < 3; ++i)
            EXPECT_LT(float(product.GemPrices[i]) / float(product.count[i]),
                      float(product.GemPrices[i - 1]) / float(product.count[i - 1]));
}

TEST_F(BoostShopTest, TooFewGemsOpenTheGemsWindowAndSpendNothing) {
    InitScript::Gems = 3;
    shop().SetBoost(BoostType::Colorful_bomb);
    shop().BuyBoost(1);
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "GemsShop"));
    EXPECT_TRUE(shop().gameObject().activeSelf()) << "the shop stays open under it";
    EXPECT_EQ(InitScript::Gems, 3);
    EXPECT_EQ(store().GetInt("Colorful_bomb"), 0);
}

TEST_F(BoostShopTest, WhatOpenedTheShopHearsOfAPurchaseAndOfNothingElse) {
    int heard = 0;
    InitScript::Gems = 3;
    shop().SetBoost(BoostType::Colorful_bomb, [&heard] { ++heard; });
    shop().BuyBoost(1);
    EXPECT_EQ(heard, 0) << "short of gems";
    InitScript::Gems = 100;
    // SetBoost is not called again, so the failed attempt must have kept the callback for this
    // purchase.
    shop().BuyBoost(1);
    EXPECT_EQ(heard, 1);
    shop().SetBoost(BoostType::Bomb, [&heard] { ++heard; });
    shop().gameObject().SetActive(false);  // left without buying
    // Opened without a callback: if the one from the abandoned visit were still held, the purchase
    // would raise heard to 2.
    shop().SetBoost(BoostType::Bomb);
    shop().BuyBoost(1);
    EXPECT_EQ(heard, 1) << "a shop closed unbought forgets who opened it";
}

TEST_F(BoostShopTest, PricesComeFromTheSettingsNotFromTheLabels) {
    shop().SetBoost(BoostType::Hand);
    // False labels: a shop that read its own text would charge 1 gem and hand over 99 pieces.
    shop().gameObject().FindChild("Image/BuyBoost1/Price")->GetComponent<Text>()->text = "1";
    shop().gameObject().FindChild("Image/BuyBoost1/Count")->GetComponent<Text>()->text = "x99";
    shop().BuyBoost(1);
    EXPECT_EQ(InitScript::Gems, 100 - shop().boostProducts[size_t(BoostType::Hand)].GemPrices[0]);
    EXPECT_EQ(store().GetInt("Hand"), 1);
}

}  // namespace
}  // namespace tessera::testing
