#pragma once
// The whole game, headless, as `tessera run` drives it: an empty store in a temporary folder, the
// game scene, and the player's hands. Levels come from the shipped set or from a folder of
// tests/scenarios/levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_manager.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "tools/scenario_game.h"

namespace tessera::testing {

class GameTest : public ::testing::Test {
protected:
    GameTest() : game(TESSERA_SOURCE_ASSETS) {
        // Silent clips under the names the flow plays, so a test can tell what sounded.
        for (const char* name : {"music_0", "music_1", "complete_0", "complete_1", "getStarIngr", "noMatch", "click",
                                 "swish_0", "swish_1", "star_0", "star_1", "star_2", "gameOver_0"})
            game.engine().clips().Add({name, 44100, {0.0f}});
    }

    /// Levels from tests/scenarios/levels/<name> instead of the shipped set.
    void UseLevels(const std::string& name) {
        ASSERT_EQ(game.Levels(std::string(TESSERA_TEST_DATA) + "/scenarios/levels/" + name), "");
    }
    void Start() { ASSERT_EQ(game.Start(), ""); }
    void Open(int level) { ASSERT_EQ(game.Open(level), ""); }
    std::string Ask(const std::vector<std::string>& what) {
        std::string error;
        auto value = game.Query(what, error);
        EXPECT_TRUE(value) << error;
        return value.value_or("");
    }
    /// How often a clip was played so far.
    int Played(const std::string& clip) {
        const auto* silent = dynamic_cast<const SilentAudioDevice*>(&game.engine().audio());
        return silent ? silent->PlayCount(clip) : 0;
    }
    LevelManager& level() { return *LevelManager::THIS; }
    KeyValueStore& store() { return game.engine().store(); }

    ScenarioGame game;
};

}  // namespace tessera::testing
