#include <gtest/gtest.h>

#include <string>

#include "level/level_manager.h"
#include "platform/game_object.h"
#include "platform/widget.h"
#include "tools/scenario_game.h"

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

}  // namespace
}  // namespace tessera
