#include "tools/sim_game.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// A level of three colours won on its first moves with 40 left: the closing sequence turns them
// all into striped pieces and fires every special left, whose cascades make more. It runs well past
// the minute a board gets to settle after a move, which is the game working, not a hang; but it
// ends (on this board it once ran for over seven minutes, and could run on for ever).
TEST(SimGame, ALongWinSequenceEndsAndIsAWin) {
    for (uint64_t seed : {2, 7, 10, 21}) {
        SimGameSetup setup{.assetRoot = TESSERA_SOURCE_ASSETS,
                           .seed = seed,
                           .levels = std::string(TESSERA_TEST_DATA) + "/scenarios/levels/long_finale"};
        const SimGameResult result = PlaySimGame(setup);
        EXPECT_EQ(result.violation, "") << "seed " << seed;
        EXPECT_TRUE(result.won) << "seed " << seed;
    }
}

// Three colours on a large board match by themselves, and each match may destroy a bonus piece:
// the clock once gained time faster than it ran, and a level whose goal cannot be met (a colour
// that never spawns) went on for ever. It ends when its time does.
TEST(SimGame, ATimeLevelWhoseGoalCannotBeMetRunsOutOfTime) {
    for (uint64_t seed : {1, 2}) {
        SimGameSetup setup{.assetRoot = TESSERA_SOURCE_ASSETS,
                           .seed = seed,
                           .levels = std::string(TESSERA_TEST_DATA) + "/scenarios/levels/unmet_time"};
        const SimGameResult result = PlaySimGame(setup);
        EXPECT_EQ(result.violation, "") << "seed " << seed;
        EXPECT_FALSE(result.won) << "seed " << seed;
    }
}

}  // namespace
}  // namespace tessera
