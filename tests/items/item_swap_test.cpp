// Swaps through the pointer: rejected moves, the specials a move marks, and every special pair.
#include <algorithm>

#include "board/square.h"
#include "items/board_harness.h"

namespace tessera::testing {
namespace {

using Dir = BoardHarness::Dir;
using SwapTest = BoardHarness;

TEST_F(SwapTest, RejectedSwapReturnsBothPiecesWithoutAMove) {
    Start({"1 2 3",
           "3 1 2",
           "2 3 1"});
    // Kept as a pointer, so the test can tell that the same piece came back and not just one of
    // equal colour.
    const Item* moved = PieceAt(0, 0);
    Swap(0, 0, Dir::Right);
    // Input is blocked as soon as the drag becomes a swap, before it is known whether the move
    // will stand.
    EXPECT_TRUE(level->DragBlocked());
    RunFor(0.5);  // 0.2 s there, 0.2 s back
    EXPECT_FALSE(level->DragBlocked());
    EXPECT_EQ(PieceAt(0, 0), moved);
    // The link has to be restored both ways: the cell names the piece, and the piece names the
    // cell.
    EXPECT_EQ(moved->square.get(), level->GetSquare(0, 0));
    EXPECT_EQ(level->Limit, 20);
    EXPECT_EQ(level->moveID, 0);
    const auto sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "wrongMatch"), sounds.end());
    EXPECT_EQ(Board(), (std::vector<std::string>{"1 2 3", "3 1 2", "2 3 1"}));
}

TEST_F(SwapTest, DragsThatCannotSwapEndWithoutOne) {
    // The code 13 puts a cage on the middle cell of the lower row; Place then fills the cells,
    // with "." leaving (1, 0) empty.
    Build(ItemsLevelText({"10 10 10", "10 13 10"}));
    Place({"1 . 2",
           "3 4 2"});
    Swap(0, 0, Dir::Right);  // towards an empty cell
    EXPECT_FALSE(level->DragBlocked());
    // The drag must end as well as fail, so that the piece does not stay attached to the pointer.
    EXPECT_FALSE(PieceAt(0, 0)->dragThis);
    Swap(0, 1, Dir::Right);  // towards a caged piece
    EXPECT_FALSE(level->DragBlocked());
    Swap(1, 1, Dir::Left);  // the caged piece itself
    EXPECT_FALSE(level->DragBlocked());
    EXPECT_EQ(level->moveID, 0);
}

// One swap that completes a shape: the piece at (col, row) is dragged one cell in dir.
struct MarkCase {
    const char* name;
    std::vector<std::string> rows;
    int col, row;
    Dir dir;
    int landCol, landRow;  ///< where the special stands once the board is still (it falls too)
    std::string special;   ///< its token, colour first ("1h"), or "B"
};

class SwapMarks : public BoardHarness, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(SwapMarks, LeaveTheSpecialOnTheMovedPiece) {
    const MarkCase& c = GetParam();
    Start(c.rows);
    Swap(c.col, c.row, c.dir);
    // The token is read only once falls and refills are over, as before that the special may still
    // be on its way down.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(level->moveID, 1);
    EXPECT_EQ(Token(c.landCol, c.landRow), c.special);
}

// In the first case the 1 at (0, 1) moves to (1, 1) and column 1 holds four in rows 0 to 3. The
// moved piece stays as the special; the two cells below it, rows 2 and 3, are emptied, so it falls
// to row 3. In the other cases the cells under the special stay filled and it lands where the swap
// left it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SwapMarks,
    ::testing::Values(
        // A sideways swap completing a vertical four: stripe along the swap.
        MarkCase{"VerticalFourBySidewaysSwap", {"2 1 3", "1 3 2", "2 1 4", "3 1 2", "4 2 3"}, 0, 1, Dir::Right, 1, 3, "1h"},
        // An upward swap completing a horizontal four.
        MarkCase{"HorizontalFourByUpwardSwap", {"1 1 2 1 3", "2 3 1 4 2", "3 4 2 3 4"}, 2, 1, Dir::Up, 2, 0, "1v"},
        MarkCase{"LineOfFive", {"1 1 2 1 1", "2 3 1 4 2", "3 4 2 3 4"}, 2, 1, Dir::Up, 2, 0, "B"},
        MarkCase{"LShape", {"2 3 1 4", "3 4 1 2", "1 1 2 3", "4 2 1 3"}, 2, 3, Dir::Up, 2, 2, "1p"}),
    [](const auto& mark) { return std::string(mark.param.name); });

TEST_F(SwapTest, BombWithAPlainPieceRemovesItsColourAndCostsAMove) {
    Start({"1 2 1 3",
           "B 1 3 2",
           "3 2 4 1"});
    Swap(0, 1, Dir::Right);
    RunFor(0.3);
    // The move is charged once the swap is accepted, 20 to 19, without waiting for the cascade.
    EXPECT_EQ(level->Limit, 19);
    ASSERT_TRUE(Settle());
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_NE(Token(col, row), "B");
    // Four pieces have colour 1: (0, 0), (2, 0), (1, 1) and (3, 2). Cascades may add more, so this
    // is only a lower bound.
    EXPECT_GE(LevelManager::Score, 4 * level->scoreForItem);
}

TEST_F(SwapTest, BombWithAStripedPieceStripesEveryPieceOfItsColour) {
    Start({"2 3 4 2",
           "B 1h 3 4",
           "3 4 1 3",
           "1 3 4 2"});
    Swap(0, 1, Dir::Right);
    // The swap takes 0.2 s, and the extra frames let the new type reach the pieces. Both are
    // dereferenced below, so the check must come while they still stand, before their stripes
    // clear them.
    RunFor(0.25);
    Frames(3);
    EXPECT_TRUE(IsStriped(PieceAt(2, 2)->currentType));
    EXPECT_TRUE(IsStriped(PieceAt(0, 3)->currentType));
}

TEST_F(SwapTest, TwoBombsClearColumnsOutwardAndTheLongerSweepStartsTheCascade) {
    Start({"1 2 3 4 1 2 3",
           "2 3 B B 2 3 4",
           "3 4 1 2 3 4 1"});
    Swap(2, 1, Dir::Right);
    // Just past the 0.2 s swap, so only the first step of each sweep has happened.
    RunFor(0.22);
    // The dragged bomb stands in column 3 after the swap: both sweeps start beside it at once.
    EXPECT_EQ(PieceAt(3, 0), nullptr);
    // One sweep runs from column 3 to 6, the other from 2 to 0. Columns 3 and 2 go first, then 4
    // and 1, and the sweep to the right is one column longer.
    EXPECT_EQ(PieceAt(2, 0), nullptr);
    EXPECT_NE(PieceAt(4, 0), nullptr);
    EXPECT_NE(PieceAt(1, 0), nullptr);
    RunFor(0.3);
    EXPECT_EQ(PieceAt(4, 0), nullptr);
    EXPECT_EQ(PieceAt(1, 0), nullptr);
    // At about 0.52 s the far edge still stands, which shows that the columns go in turn and not
    // together.
    EXPECT_NE(PieceAt(6, 0), nullptr);
    ASSERT_TRUE(Settle());
    // The board must not come to rest with a run left on it after the refill.
    EXPECT_TRUE(level->GetMatches().empty());
}

TEST_F(SwapTest, TwoStripedPiecesClearTheRowAndTheColumn) {
    Start({"1 2 3 4 1",
           "2 3 1 2 3",
           "3 1h 2v 3 4",
           "4 3 1 2 3",
           "1 2 3 4 1"});
    Swap(1, 2, Dir::Right);
    RunFor(0.25);
    // The dragged 1h now stands at (2, 2), where the row and the column cross. At 0.25 s nothing
    // has fallen in yet, so a swept cell is still empty.
    for (int col = 0; col < 5; ++col) EXPECT_EQ(PieceAt(col, 2), nullptr) << col;
    for (int row = 0; row < 5; ++row) EXPECT_EQ(PieceAt(2, row), nullptr) << row;
    // The other piece is destroyed plain, gets its stripe back a frame later and fires it too.
    for (int row = 0; row < 5; ++row) EXPECT_EQ(PieceAt(1, row), nullptr) << row;
    // Corner (0, 0) lies outside row 2 and columns 1 and 2, so it must survive.
    EXPECT_NE(PieceAt(0, 0), nullptr);
}

TEST_F(SwapTest, PackageWithStripedPieceFiresThreeRowsAndThreeColumns) {
    Start({"1 2 3 4 1 2",
           "2 3 1 2 3 4",
           "3 1 2 4 1 3",
           "4 2 1h 3p 4 1",
           "1 3 4 1 2 4",
           "2 4 3 2 3 1"});
    Swap(2, 3, Dir::Right);
    RunFor(0.3);
    // Rows 2..4 and columns 1..3 around the package's cell (2, 3) are swept.
    for (int col = 0; col < 6; ++col)
        for (int row = 2; row <= 4; ++row) EXPECT_EQ(PieceAt(col, row), nullptr) << col << "," << row;
    for (int row = 0; row < 6; ++row)
        for (int col = 1; col <= 3; ++col) EXPECT_EQ(PieceAt(col, row), nullptr) << col << "," << row;
    // On this 6 by 6 board the sweeps empty 27 cells, 18 + 18 less the 9 counted twice. The corner
    // is among the nine that remain.
    EXPECT_NE(PieceAt(0, 0), nullptr);
}

TEST_F(SwapTest, TwoPackagesClearTheFiveByFiveBlock) {
    Start({"1 2 3 4 1 2 3",
           "2 3 1 2 3 4 1",
           "3 1 2 4 1 3 2",
           "4 2 1p 3p 4 1 3",
           "1 3 4 1 2 4 1",
           "2 4 3 2 3 1 2",
           "3 1 2 1 4 2 4"});
    Swap(2, 3, Dir::Right);
    RunFor(0.3);
    // The dragged package lands on (3, 3), yet the block checked is centred on (2, 3): columns 0
    // to 4 and rows 1 to 5.
    for (int col = 0; col <= 4; ++col)
        for (int row = 1; row <= 5; ++row) EXPECT_EQ(PieceAt(col, row), nullptr) << col << "," << row;
    // Corner (6, 0) is outside the block by both its column and its row.
    EXPECT_NE(PieceAt(6, 0), nullptr);
}

TEST_F(SwapTest, SweepsSpareBombsAndIngredients) {
    Start({"1 2 3 4 1",
           "2 3 1 2 3",
           "B 1h 2v I1 4",
           "4 3 1 2 3",
           "1 I2 3 4 1"},
          "MODE 2\nCOLLECT COUNT 1/1\nCOLLECT ITEMS 1/2\n");
    Swap(1, 2, Dir::Right);
    RunFor(0.25);
    // The bomb and the ingredient both stand in row 2, which the horizontal stripe sweeps from (2,
    // 2), so they were passed over and not merely out of reach.
    EXPECT_EQ(Token(0, 2), "B");
    EXPECT_EQ(Token(3, 2), "I1");
}

TEST_F(SwapTest, IngredientWithStripedPieceAndNoRunIsRejected) {
    Start({"1 2 3",
           "I1 2h 1",
           "3 1 2"},
          "MODE 2\nCOLLECT COUNT 1/0\nCOLLECT ITEMS 1/0\n");
    // After the swap row 1 reads "2h I1 1" and neither column gains a run, so the striped piece
    // alone must not make the move valid. The 0.5 s covers the way there and back.
    Swap(0, 1, Dir::Right);
    RunFor(0.5);
    EXPECT_EQ(level->moveID, 0);
    EXPECT_EQ(Token(0, 1), "I1");
}

}  // namespace
}  // namespace tessera::testing
