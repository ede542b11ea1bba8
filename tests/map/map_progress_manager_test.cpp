/*
 * Saves, loads and clears star counts, comparing them with the raw keys in the engine's store; a
 * level without a saved count loads as 0.
 */
#include "map/map_progress_manager.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace tessera {
namespace {

using testing::EngineTest;

TEST_F(EngineTest, StarsAreKeptUnderTheLevelsThreeDigitKeyAndLongerNumbersKeepAllTheirDigits) {
    PlayerPrefsMapProgressManager progress;
    EXPECT_EQ(progress.LoadLevelStarsCount(7), 0);
    progress.SaveLevelStarsCount(7, 2);
    // Three digits are a minimum width: 7 is padded to 007, while 1000 is not cut.
    progress.SaveLevelStarsCount(1000, 3);
    EXPECT_EQ(engine.store().GetInt("Level.007.StarsCount"), 2);
    EXPECT_EQ(engine.store().GetInt("Level.1000.StarsCount"), 3);
    EXPECT_EQ(progress.LoadLevelStarsCount(1000), 3);
    progress.ClearLevelProgress(1000);
    EXPECT_FALSE(engine.store().HasKey("Level.1000.StarsCount"));
    EXPECT_EQ(progress.LoadLevelStarsCount(1000), 0);
}

}  // namespace
}  // namespace tessera
