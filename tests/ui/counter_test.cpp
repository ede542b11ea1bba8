#include "ui/counter.h"

#include <gtest/gtest.h>

#include "level/level_manager.h"
#include "tools/scenario_game.h"
#include "platform/game_object.h"
#include "platform/text.h"

namespace tessera {
namespace {

struct Look {
    std::string text;
    float scale;
    bool warning;
};

Look LookOf(GameObject& label) {
    const Text& text = *label.GetComponent<Text>();
    const bool warning = text.color == Counter_::kWarningText && text.outlineColor == Counter_::kWarningOutline;
    EXPECT_TRUE(warning || (text.color == Counter_::kNormalText && text.outlineColor == Counter_::kNormalOutline));
    return {text.text, label.transform().localScale.x, warning};
}

// What the player sees of the limit label for a few limits of each kind, in play and out of it.
TEST(LimitLabel, ShowsFormatScaleAndWarningColours) {
    struct Case {
        const char* levels;
        int32_t limit;
        GameState state;
        Look look;
    } cases[] = {
        {"limit_time", 75, GameState::Playing, {"01:15", Counter_::kTimeScale, false}},
        {"limit_time", 31, GameState::Playing, {"00:31", Counter_::kTimeScale, false}},
        {"limit_time", 30, GameState::Playing, {"00:30", Counter_::kTimeScale, true}},
        {"limit_time", 30, GameState::Pause, {"00:30", Counter_::kTimeScale, false}},
        {"limit_time", -3, GameState::Playing, {"00:00", Counter_::kTimeScale, true}},
        {"limit_moves", 6, GameState::Playing, {"6", 1, false}},
        {"limit_moves", 5, GameState::Playing, {"5", 1, true}},
        {"limit_moves", 5, GameState::Pause, {"5", 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.levels) + " " + std::to_string(c.limit));
        ScenarioGame fresh(TESSERA_SOURCE_ASSETS);
        ASSERT_EQ(fresh.Levels(std::string(TESSERA_TEST_DATA) + "/scenarios/levels/" + c.levels), "");
        ASSERT_EQ(fresh.Start(), "");
        ASSERT_EQ(fresh.Open(1), "");
        LevelManager::THIS->Limit = c.limit;
        // Pause as the pause window does it, without the window over the label.
        if (c.state != GameState::Playing) LevelManager::THIS->gameStatus(c.state);
        fresh.Wait(0.05);
        GameObject* label = GameObject::Find("Level/Canvas/Column/TopBar/Limit");
        ASSERT_TRUE(label);
        Look look = LookOf(*label);
        EXPECT_EQ(look.text, c.look.text);
        EXPECT_FLOAT_EQ(look.scale, c.look.scale);
        EXPECT_EQ(look.warning, c.look.warning);
    }
}

}  // namespace
}  // namespace tessera
