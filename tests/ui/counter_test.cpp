/*
 * Checks labels that show a live number of the game. The first test opens a real level for each
 * case, sets its limit and compares the limit label's text, scale and colours. The second builds
 * bare labels in an engine without a level, changes the numbers behind them and checks the texts
 * one frame later.
 */
#include "ui/counter.h"

#include <gtest/gtest.h>

#include "../engine_fixture.h"
#include "kit/store_keys.h"
#include "level/level_manager.h"
#include "platform/engine.h"
#include "tools/scenario_game.h"
#include "platform/game_object.h"
#include "platform/store.h"
#include "platform/text.h"
#include "profile/init_script.h"
#include "tools/scenario_game.h"

namespace tessera {
namespace {

struct Look {
    std::string text;
    float scale;
    bool warning;
};

// Text and outline have to change colour together; a mix of normal and warning colours fails here
// instead of passing as "no warning".
Look LookOf(GameObject& label) {
    const Text& text = *label.GetComponent<Text>();
    const bool warning = text.color == Counter_::kWarningText && text.outlineColor == Counter_::kWarningOutline;
    EXPECT_TRUE(warning || (text.color == Counter_::kNormalText && text.outlineColor == Counter_::kNormalOutline));
    return {text.text, label.transform().localScale.x, warning};
}

// What the player sees of the limit label for a few limits of each kind, in play and out of it.
TEST(LimitLabel, ShowsFormatScaleAndWarningColours) {
    // The cases sit on the edges of the warning: time warns at 30 but not at 31, moves at 5 but
    // not at 6. A pause takes the warning off time but leaves it on moves. Time is shown as
    // minutes and seconds, so 75 reads 01:15, and a limit below zero reads 00:00.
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
    // A new game for each case keeps a pause or limit from reaching the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.levels) + " " + std::to_string(c.limit));
        ScenarioGame fresh(TESSERA_SOURCE_ASSETS);
        ASSERT_EQ(fresh.Levels(std::string(TESSERA_TEST_DATA) + "/scenarios/levels/" + c.levels), "");
        ASSERT_EQ(fresh.Start(), "");
        ASSERT_EQ(fresh.Open(1), "");
        // Replaces the limit that the opened level came with, so it has to follow Open.
        LevelManager::THIS->Limit = c.limit;
        // Pause as the pause window does it, without the window over the label.
        if (c.state != GameState::Playing) LevelManager::THIS->gameStatus(c.state);
        // Long enough for the label to be redrawn, yet short enough that a running limit of 31
        // still reads 00:31.
        fresh.Wait(0.05);
        GameObject* label = GameObject::Find("Level/Canvas/Column/TopBar/Limit");
        ASSERT_TRUE(label);
        Look look = LookOf(*label);
        EXPECT_EQ(look.text, c.look.text);
        EXPECT_FLOAT_EQ(look.scale, c.look.scale);
        EXPECT_EQ(look.warning, c.look.warning);
    }
}

class CounterLabel : public testing::EngineTest {
protected:
    // The object's name is all that tells Counter_ which number to show, so it has to be one that
    // Counter_ knows.
    Text& Label(const char* name) {
        GameObject* label = GameObject::Create(name);
        Text& text = label->AddComponent<Text>();
        RectTransform::Of(*label).size = {400, 40};
        label->AddComponent<Counter_>();
        return text;
    }
};

// A label shows its number as it is on every frame, whether the number lives in the game, the level
// or the saved data; a number that comes back shows again.
TEST_F(CounterLabel, FollowsItsNumberThroughEveryChange) {
    KeyValueStore& store = engine.store();
    store.SetInt(StoreKeys::OpenLevel, 3);
    store.SetInt(StoreKeys::BestScore(3), 120);
    const int32_t gemsBefore = InitScript::Gems;
    Text& best = Label("BestScore");
    Text& level = Label("Level");
    Text& gems = Label("Gems");
    Text& score = Label("Score");
    // Compares all four labels after a single frame, so a label that changes when another's number
    // does is caught too.
    const auto shows = [&](const char* bestText, const char* levelText, const char* gemsText, const char* scoreText) {
        Frames(1);
        EXPECT_EQ(best.text, bestText);
        EXPECT_EQ(level.text, levelText);
        EXPECT_EQ(gems.text, gemsText);
        EXPECT_EQ(score.text, scoreText);
    };
    InitScript::Gems = 5;
    LevelManager::Score = 0;
    shows("Best score: 120", "3", "5", "0");
    store.SetInt(StoreKeys::BestScore(3), 450);
    InitScript::Gems = 12;
    LevelManager::Score = 70;
    shows("Best score: 450", "3", "12", "70");
    // The best score belongs to the open level: with level 4 open the label drops from 450 to 9,
    // though level 3 keeps its 450.
    store.SetInt(StoreKeys::BestScore(4), 9);
    store.SetInt(StoreKeys::OpenLevel, 4);
    shows("Best score: 9", "4", "12", "70");
    // No number changes here, so a label that redrew only on a new number would keep this text.
    score.text = "written over";
    shows("Best score: 9", "4", "12", "70");
    LevelManager::Score = 0;
    InitScript::Gems = 5;
    shows("Best score: 9", "4", "5", "0");
    // A missing record shows as 0.
    store.DeleteKey(StoreKeys::BestScore(4));
    shows("Best score: 0", "4", "5", "0");
    // Gems is static and outlives the test, so the value found at the start is put back.
    InitScript::Gems = gemsBefore;
}

}  // namespace
}  // namespace tessera
