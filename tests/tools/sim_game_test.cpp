#include "tools/sim_game.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

SimGameResult PlayTestLevel(const std::string& folder, uint64_t seed) {
    return PlaySimGame({.assetRoot = TESSERA_SOURCE_ASSETS,
                        .seed = seed,
                        .levels = std::string(TESSERA_TEST_DATA) + "/scenarios/levels/" + folder});
}

// A level of three colours won on its first moves with 40 left: the closing sequence turns them
// all into striped pieces and fires every special left, whose cascades make more. It runs well past
// the minute a board gets to settle after a move, which is the game working, not a hang; but it
// ends (on this board it once ran for over seven minutes, and could run on for ever).
TEST(SimGame, ALongWinSequenceEndsAndIsAWin) {
    for (uint64_t seed : {2, 7, 10, 21}) {
        const SimGameResult result = PlayTestLevel("long_finale", seed);
        EXPECT_EQ(result.violation, "") << "seed " << seed;
        EXPECT_TRUE(result.won) << "seed " << seed;
    }
}

// Three colours on a large board match by themselves, and each match may destroy a bonus piece:
// the clock once gained time faster than it ran, and a level whose goal cannot be met (a colour
// that never spawns) went on for ever. It ends when its time does.
TEST(SimGame, ATimeLevelWhoseGoalCannotBeMetRunsOutOfTime) {
    for (uint64_t seed : {1, 2}) {
        const SimGameResult result = PlayTestLevel("unmet_time", seed);
        EXPECT_EQ(result.violation, "") << "seed " << seed;
        EXPECT_FALSE(result.won) << "seed " << seed;
    }
}

// Six pieces of six colours rarely hold a move, and a fill never puts two of a colour side by side in
// a row, which every move in a single free row needs: most fills of these boards were dead, and ten
// dead reshuffles in a row sent the player back to the map. A fill is drawn until it has a move.
TEST(SimGame, BoardsWithFewMovesArePlayedToTheirEnd) {
    for (const char* level : {"tiny_six", "one_free_row"})
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            const SimGameResult result = PlayTestLevel(level, seed);
            EXPECT_EQ(result.violation, "") << level << ", seed " << seed;
            EXPECT_EQ(result.movesMade, 10) << level << ", seed " << seed;
        }
}

}  // namespace
}  // namespace tessera
