/*
 * Checks the rules that must hold on a settled board, first on an untouched level and then on one
 * damaged by hand. Each check returns an empty string when its rule holds, or a sentence naming
 * the place where it fails.
 */
#include "tools/sim_invariants.h"

#include "board/square.h"
#include "items/item.h"
#include "level/game_fixture.h"

namespace tessera {
namespace {

class SimInvariantsTest : public testing::GameTest {
protected:
    void SetUp() override {
        Start();
        Open(1);
        ASSERT_EQ(game.Settle(), "");
    }
};

TEST_F(SimInvariantsTest, AFreshLevelKeepsEveryRule) {
    EXPECT_EQ(CheckPiecesAndCells(level()), "");
    EXPECT_EQ(CheckCounters(level()), "");
    EXPECT_EQ(CheckRoutineOwners(game.engine()), "");
    EXPECT_EQ(CheckHint(level()), "");
}

TEST_F(SimInvariantsTest, PiecesAndCellsThatDisagreeAreNamed) {
    Square& a = *level().GetSquare(0, 0);
    Square& b = *level().GetSquare(1, 0);
    std::swap(a.item, b.item);  // the cells changed, the pieces still point at their old ones
    // Both cells are wrong now, but the report names just one of them, 0 0.
    EXPECT_EQ(CheckPiecesAndCells(level()), "the piece in cell 0 0 points at another cell");
    // Undoes the first damage. Cell 0 0 then agrees with its piece again, and the next fault is
    // found at 1 0.
    std::swap(a.item, b.item);
    b.item = a.item;  // one piece in two cells, the other in none
    EXPECT_EQ(CheckPiecesAndCells(level()), "the piece in cell 1 0 points at another cell");
}

TEST_F(SimInvariantsTest, AnEmptiedCellWithItsPieceStillThereIsNamed) {
    level().GetSquare(2, 3)->item = nullptr;
    EXPECT_EQ(CheckPiecesAndCells(level()), "a piece points at cell 2 3, which holds none");
}

TEST_F(SimInvariantsTest, ANegativeCounterIsNamed) {
    level().Limit = -1;
    EXPECT_EQ(CheckCounters(level()), "the limit is -1, below zero");
    // The limit goes back above zero so that the goal count is the one fault left to report.
    level().Limit = 3;
    level().ingrCountTarget[1] = -2;
    EXPECT_EQ(CheckCounters(level()), "the second goal count is -2, below zero");
}

}  // namespace
}  // namespace tessera
