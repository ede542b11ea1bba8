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
    EXPECT_EQ(moves, "2 2 down; 1 1 up; 2 0 down; 1 3 left; 1 1 left; 0 5 up; ");
    EXPECT_EQ(Ask({"board"}),
              "3 3 1 0 1 0\n"
              "1 0 3 2 3 2\n"
              "0 3 1v 3 2 1\n"
              "1 3 2 2 1 2\n"
              "3 1 3 3 2 0\n"
              "3 2 3 2 3 1");
    EXPECT_EQ(Ask({"score"}), "250");
    EXPECT_EQ(Ask({"limit"}), "14");
    EXPECT_EQ(Ask({"state"}), "Playing");
}

}  // namespace
}  // namespace tessera::testing
