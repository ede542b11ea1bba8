// One fixed run of a shipped level: the same seed and the same moves must always end on the same
// board, score and state. Any change to a random draw, a wait or an order of the rules shows here.
#include <sstream>

#include "game_fixture.h"

namespace tessera::testing {
namespace {

using Golden = GameTest;

TEST_F(Golden, SeededLevelOnePlaysTheSameEveryTime) {
    game.Seed(20261223);
    Start();
    Open(1);
    std::string moves;
    for (int move = 0; move < 6; ++move) {
        // Each move is the one the hint finder picks, so the script follows the board it meets.
        std::istringstream hint(Ask({"hint"}));
        int col = 0, row = 0;
        std::string direction;
        ASSERT_TRUE(hint >> col >> row >> direction) << "no move left after " << move << " moves";
        moves += std::to_string(col) + " " + std::to_string(row) + " " + direction + "; ";
        ASSERT_EQ(game.Swap(col, row, direction), "");
        ASSERT_EQ(game.Settle(), "");
    }
    EXPECT_EQ(moves, "3 4 right; 2 4 down; 3 4 left; 1 5 up; 2 4 left; 2 1 right; ");
    EXPECT_EQ(Ask({"board"}),
              "2 2 3 1 2 0\n"
              "0 3 0 2 3 1\n"
              "3 0 3 1 2 0\n"
              "1 2 2 0 3 3\n"
              "3 0 3 1 2 0\n"
              "3 3 2 3 1 1");
    EXPECT_EQ(Ask({"score"}), "270");
    EXPECT_EQ(Ask({"limit"}), "14");
    EXPECT_EQ(Ask({"state"}), "Playing");
}

}  // namespace
}  // namespace tessera::testing
