// Run finding on the logical board.
#include <algorithm>

#include "board/square.h"
#include "items/board_harness.h"

namespace tessera::testing {
namespace {

using MatchingTest = BoardHarness;

// Turns a run into sorted "column,row" strings, so tests compare which cells it holds and not the
// order it lists them in. The sort is by text, which matches number order only for single digits.
std::vector<std::string> Cells(const ItemList& run) {
    std::vector<std::string> cells;
    for (const Ref<Item>& r : run) cells.push_back(std::to_string(r->square->col) + "," + std::to_string(r->square->row));
    std::sort(cells.begin(), cells.end());
    return cells;
}

TEST_F(MatchingTest, RunNeverTurnsACorner) {
    Start({"1 1 1 2",
           "3 1 4 2",
           "4 3 2 0"});
    // The 1 at (1, 1) hangs below the middle of the row. A search that turned there would report
    // four cells; down the column there are only two, too few for a run.
    const auto& runs = level->GetMatches();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(Cells(runs[0]), (std::vector<std::string>{"0,0", "1,0", "2,0"}));
}

TEST_F(MatchingTest, IngredientBreaksALine) {
    Start({"1 1 I1 1 1",
           "2 3 4 2 3"});
    // The ingredient leaves two pairs of 1, and a run needs three in a row.
    EXPECT_TRUE(level->GetMatches().empty());
}

TEST_F(MatchingTest, CrossingRunsAreBothReportedSharingTheCorner) {
    Start({"1 1 1",
           "1 2 3",
           "1 3 2"});
    const auto& runs = level->GetMatches();
    // The column comes first and the row second, and (0, 0) is in both. Merging the two later
    // gives a listing of six for five pieces.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(Cells(runs[0]), (std::vector<std::string>{"0,0", "0,1", "0,2"}));
    EXPECT_EQ(Cells(runs[1]), (std::vector<std::string>{"0,0", "1,0", "2,0"}));
}

TEST_F(MatchingTest, OnlyFallingSeesNewPiecesOnly) {
    Start({"1 1 1",
           "2 3 4"});
    // Two of the three are marked as new, and the unmarked third must break the run. Once it is
    // marked too, the same row counts.
    PieceAt(0, 0)->justCreatedItem = PieceAt(1, 0)->justCreatedItem = true;
    level->onlyFalling = true;
    EXPECT_TRUE(level->GetMatches().empty());
    PieceAt(2, 0)->justCreatedItem = true;
    EXPECT_EQ(level->GetMatches().size(), 1u);
}

TEST_F(MatchingTest, CagedPieceCountsAndSpecialsJoinTheirColour) {
    Build(ItemsLevelText({"13 10 10", "10 10 10"}));
    Place({"2 2v 2",
           "0 1 0"});
    // The run exists only if both the caged 2 and the striped 2 take part; leaving out either one
    // leaves fewer than three in a row.
    EXPECT_EQ(level->GetMatches().size(), 1u);
}

TEST_F(MatchingTest, SetTypeByColorGivesEachStripedPieceItsOwnDirection) {
    Start({"1 2 1 2 1 2 1 2",
           "2 1 2 1 2 1 2 1",
           "1 2 1 2 1 2 1 2"});
    // The type passed in is horizontal, yet both directions are expected afterwards, so it only
    // asks for stripes.
    level->SetTypeByColor(1, ItemsTypes::HORIZONTAL_STRIPPED);
    Frames(3);
    int horizontal = 0, vertical = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 8; ++col) {
            const Item* piece = PieceAt(col, row);
            if (piece->COLOR != 1) continue;
            horizontal += piece->currentType == ItemsTypes::HORIZONTAL_STRIPPED;
            vertical += piece->currentType == ItemsTypes::VERTICAL_STRIPPED;
        }
    // The checkerboard holds four 1s in each of its three rows, so 12 pieces must be striped and
    // none may stay plain.
    EXPECT_EQ(horizontal + vertical, 12);
    EXPECT_GT(horizontal, 0);
    EXPECT_GT(vertical, 0);
}

}  // namespace
}  // namespace tessera::testing
