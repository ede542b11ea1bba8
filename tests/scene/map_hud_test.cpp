#include "scene/map_hud.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "../level/game_fixture.h"
#include "kit/windows.h"
#include "platform/game_object.h"
#include "platform/text.h"
#include "platform/widget.h"
#include "profile/init_script.h"

namespace tessera::testing {
namespace {

constexpr const char* kBar = "LevelsMap/MapHud/TopBar/";

class MapHud : public GameTest {};

// The plus on each plate is the way to the shop of what it counts: lives while one is missing (a
// full count says so instead of doing nothing), and gems at any time.
TEST_F(MapHud, ThePlusesOpenTheLifeShopAndTheGemsShop) {
    store().SetInt("Lauched", 1);
    store().SetInt("Lifes", 10);
    Start();
    ASSERT_EQ(game.Click(std::string(kBar) + "AddLifes"), "");
    EXPECT_FALSE(IsWindowOpen(kCanvasGlobal, "LiveShop"));
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "LevelNotice"));
    EXPECT_EQ(GameObject::Find("CanvasGlobal/LevelNotice")->GetComponentInChildren<Text>(true)->text, "Your lives are full");

    InitScript::Instance->SpendLife(1);
    ASSERT_EQ(game.Click(std::string(kBar) + "AddLifes"), "");
    game.Wait(0.5);
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "LiveShop"));
    FindWindow(kCanvasGlobal, "LiveShop")->SetActive(false);

    ASSERT_EQ(game.Click(std::string(kBar) + "AddGems"), "");
    game.Wait(0.5);
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "GemsShop"));
    EXPECT_EQ(level().gameStatus(), GameState::Map);
}

// Each plus sits on its plate after the counters, at every screen shape.
TEST_F(MapHud, ThePlusesLeaveTheCountersClear) {
    Start();
    for (const auto& [width, height] : {std::pair{1080, 2400}, {1080, 1920}, {1536, 2048}, {1920, 1080}}) {
        game.engine().SetScreenSize(width, height);
        game.Wait(0.1);
        const std::string where = std::to_string(width) + "x" + std::to_string(height);
        auto span = [&](const char* name) {
            const GameObject* o = GameObject::Find(std::string(kBar) + name);
            EXPECT_TRUE(o) << name;
            const auto low = o ? ScreenPointOf(*o, {0, 0}) : std::nullopt, high = o ? ScreenPointOf(*o, {1, 1}) : std::nullopt;
            return std::pair{low.value_or(Vec2{}).x, high.value_or(Vec2{}).x};
        };
        for (const auto& [plus, plate, counters] :
             {std::tuple{"AddLifes", "LifesPlate", std::array{"Lifes", "Countdown"}}, {"AddGems", "GemsPlate", {"Gem", "Gems"}}}) {
            const auto [left, right] = span(plus);
            for (const char* counter : counters) EXPECT_LE(span(counter).second, left) << where << " " << counter;
            EXPECT_GE(left, span(plate).first) << where << " " << plus;
            EXPECT_LE(right, span(plate).second) << where << " " << plus;
        }
    }
}

}  // namespace
}  // namespace tessera::testing
