#include <gtest/gtest.h>

#include <string>

#include "kit/windows.h"
#include "level/level_manager.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/widget.h"
#include "tools/scenario_game.h"
#include "tools/window_shot.h"

namespace tessera {
namespace {

// Level 1 asks for 480, 800 and 1100 points: the marks stand at 43 %, 72 % and the end of the bar.
TEST(LevelScreen, StarsAndTheirTicksStandAtTheThresholdsOnTheScoreBar) {
    ScenarioGame game(TESSERA_SOURCE_ASSETS, 1080, 1920);
    ASSERT_EQ(game.Start(), "");
    ASSERT_EQ(game.Open(1), "");
    GameObject* fill = GameObject::Find("Level/Canvas/Column/TopBar/ScoreBar/Fill");
    ASSERT_TRUE(fill);
    const float along[3] = {0.43f, 0.72f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject* mark = fill->FindChild("Mark" + n);
        ASSERT_TRUE(mark) << n;
        GameObject* star = mark->FindChild("StarEffect" + n);
        ASSERT_TRUE(star) << n;
        star->SetActive(true);  // as it shows once its threshold is reached
        const auto threshold = ScreenPointOf(*fill, {along[i], 0.5f});
        const auto tick = ScreenPointOf(*mark);
        const auto shown = ScreenPointOf(*star);
        ASSERT_TRUE(threshold && tick && shown) << n;
        EXPECT_NEAR(tick->x, threshold->x, 1) << "tick " << n;
        EXPECT_NEAR(shown->x, threshold->x, 1) << "star " << n;
    }
}

bool PauseTakesPresses() {
    const GameObject* pause = GameObject::Find("Level/Canvas/Column/Pause");
    return pause && pause->GetComponent<Button>()->interactable;
}

// The pause button looks pressable only while a press pauses: greyed under every window over the
// level (the continue offer too, which has no pause to give), pressable again once it closes.
TEST(LevelScreen, ThePauseButtonIsGreyedUnderEveryWindow) {
    for (const char* window : {"MenuPause", "BoostShop", "PreFailed", "MenuComplete"}) {
        ScenarioGame game(TESSERA_SOURCE_ASSETS, 1080, 1920);
        ASSERT_EQ(game.Start(), "");
        ASSERT_EQ(ShowWindow(game, window, 1), "") << window;
        EXPECT_FALSE(PauseTakesPresses()) << "under " << window;
    }
    // A shop opened from the boost bar closes back into play.
    ScenarioGame game(TESSERA_SOURCE_ASSETS, 1080, 1920);
    ASSERT_EQ(game.Start(), "");
    ASSERT_EQ(game.Open(1), "");
    game.Wait(0.1);
    EXPECT_TRUE(PauseTakesPresses());
    ASSERT_TRUE(OpenWindow(kCanvasGlobal, "BoostShop"));
    game.Wait(0.1);
    EXPECT_FALSE(PauseTakesPresses());
    FindWindow(kCanvasGlobal, "BoostShop")->SetActive(false);
    game.Wait(0.1);
    EXPECT_TRUE(PauseTakesPresses());
}

}  // namespace
}  // namespace tessera
