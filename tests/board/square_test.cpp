/*
 * Builds small boards from level text and checks how cells find one another and what their kind
 * lets pieces do. Positions are column first, with row 0 at the top, so the bottom neighbour of
 * (0, 0) is (0, 1). Each test has to call Build before it asks for a cell, and the boards hold
 * cells without pieces. Lookups that clamp to the edge are told apart from those that give null
 * there, because the wider searches build on that difference.
 */
#include "board/square.h"

#include <map>
#include <utility>

#include "board_fixture.h"

namespace tessera {
namespace {

using testing::BoardTest;
using testing::LevelText;

// The square must not be null; callers that may have found none check first.
std::pair<int, int> At(const Square* square) {
    return {square->col, square->row};
}

// Column and row are clamped separately. On this board of 3 by 2, a safe lookup of (3, 0) gives
// (2, 0) and one of (0, 2) gives (0, 1). The same lookups without `safe` give null.
TEST_F(BoardTest, GetSquareClampsWhenSafeAndGivesNoneOutsideOtherwise) {
    Build(LevelText({"10 10 10", "10 10 10"}));
    const struct {
        int col, row;
        bool safe;
        std::pair<int, int> expected;  // {-1, -1}: none
    } cases[] = {
        {3, 0, false, {-1, -1}}, {3, 0, true, {2, 0}},     {0, 2, false, {-1, -1}}, {0, 2, true, {0, 1}},
        {-1, -1, true, {0, 0}},  {-1, 0, false, {-1, -1}}, {2, 1, false, {2, 1}},
    };
    for (const auto& c : cases) {
        Square* found = level->GetSquare(c.col, c.row, c.safe);
        // No cell has negative coordinates, so {-1, -1} can stand for null in the comparison.
        std::pair<int, int> got = found ? At(found) : std::pair{-1, -1};
        EXPECT_EQ(got, c.expected) << "(" << c.col << ", " << c.row << ") safe " << c.safe;
    }
}

// With clamping, a step over the edge returns the cell it started from instead of null. The full
// list of neighbours does not clamp: (1, 0) has nothing above it and reports three cells.
TEST_F(BoardTest, NeighboursStopAtTheEdgeOrClampToTheCellItself) {
    Build(LevelText({"10 10 10", "10 10 10"}));
    Square& corner = Cell(0, 0);
    EXPECT_EQ(corner.GetNeighborLeft(), nullptr);
    EXPECT_EQ(corner.GetNeighborTop(), nullptr);
    EXPECT_EQ(corner.GetNeighborLeft(true), &corner);
    EXPECT_EQ(corner.GetNeighborTop(true), &corner);
    EXPECT_EQ(corner.GetNeighborRight(), &Cell(1, 0));
    EXPECT_EQ(corner.GetNeighborBottom(), &Cell(0, 1));
    EXPECT_EQ(Cell(2, 1).GetNeighborRight(), nullptr);
    EXPECT_EQ(Cell(2, 1).GetNeighborBottom(true), &Cell(2, 1));
    // Bottom, top, left, right: the order in which a hit reaches solid neighbours.
    EXPECT_EQ(Cell(1, 0).GetAllNeghbors(), (std::vector<Square*>{&Cell(1, 1), &Cell(0, 0), &Cell(2, 0)}));
}

// The search visits the 3 by 3 cells around the corner with clamping. Columns -1, 0, 1 become 0,
// 0, 1, and rows do the same, so (0, 0) is met 2 * 2 = 4 times, (1, 0) and (0, 1) twice and (1, 1)
// once. Callers must expect duplicates.
TEST_F(BoardTest, ItemsAroundACornerTakeClampedCellsSeveralTimes) {
    Build(LevelText({"10 10 10", "10 10 10", "10 10 10"}));
    std::map<std::pair<int, int>, int> visits;
    for (Square* cell : level->GetSquaresAround(Cell(0, 0))) ++visits[At(cell)];
    EXPECT_EQ(visits,
              (std::map<std::pair<int, int>, int>{{{0, 0}, 4}, {{1, 0}, 2}, {{0, 1}, 2}, {{1, 1}, 1}}));
    // One entry per visit, empty cells included, so the size is 9 whatever the board holds.
    const auto items = level->GetItemsAround(Cell(0, 0));
    EXPECT_EQ(items.size(), 9u);
    for (const auto& item : items) EXPECT_FALSE(item);  // no pieces on a freshly built field
    EXPECT_EQ(level->GetRow(1).size(), 3u);
    EXPECT_EQ(level->GetColumn(2).size(), 3u);
    EXPECT_EQ(level->GetItems().size(), 9u);
}

// The lowest cell that is not a hole counts, even above the last row: columns 2 and 3 give row 1.
// Column 1 is nothing but holes and adds no entry.
TEST_F(BoardTest, BottomRowTakesTheLowestCellOfEachColumnAndSkipsHoleColumns) {
    Build(LevelText({
        "10 00 10 00",
        "10 00 10 10",
        "10 00 00 00",
    }));
    std::vector<std::pair<int, int>> bottom;
    for (Square* cell : level->GetBottomRow()) bottom.push_back(At(cell));
    EXPECT_EQ(bottom, (std::vector<std::pair<int, int>>{{0, 2}, {2, 1}, {3, 1}}));
}

// The search starts at the cell itself and goes up. Row 0 is therefore free, while the obstacle's
// own cell and the one below it both report it.
TEST_F(BoardTest, SolidAboveLooksUpTheColumnIncludingTheCellItself) {
    Build(LevelText({
        "10 10 10 10 10",
        "14 16 17 13 10",
        "10 10 10 10 10",
    }));
    for (int col = 0; col < 5; ++col) {
        const bool blocking = col < 3;  // solid, undestroyable, thriving; a wire does not stop refill
        EXPECT_FALSE(Cell(col, 0).IsHaveSolidAbove()) << col;
        EXPECT_EQ(Cell(col, 1).IsHaveSolidAbove(), blocking) << col;
        EXPECT_EQ(Cell(col, 2).IsHaveSolidAbove(), blocking) << col;
    }
}

// Entering and leaving are separate questions. A wire lets a piece in but not out; solid,
// undestroyable and thriving cells keep pieces out, yet do not refuse the way out. A hole also
// answers yes to leaving, so code that needs a real cell has to ask IsNone as well.
TEST_F(BoardTest, CellKindsDecideWherePiecesMayGo) {
    Build(LevelText({"00 10 20 13 14 16 17"}));
    const struct {
        SquareTypes type;
        bool canGoInto, canGoOut, destructibleObstacle;
    } expected[] = {
        {SquareTypes::NONE, false, true, false},      {SquareTypes::EMPTY, true, true, false},
        {SquareTypes::BLOCK, true, true, false},      {SquareTypes::WIREBLOCK, true, false, false},
        {SquareTypes::SOLIDBLOCK, false, true, true}, {SquareTypes::UNDESTROYABLE, false, true, false},
        {SquareTypes::THRIVING, false, true, true},
    };
    for (int col = 0; col < 7; ++col) {
        const Square& cell = Cell(col, 0);
        const auto& e = expected[col];
        EXPECT_EQ(cell.type, e.type) << col;
        EXPECT_EQ(cell.IsNone(), e.type == SquareTypes::NONE) << col;
        EXPECT_EQ(cell.CanGoInto(), e.canGoInto) << col;
        EXPECT_EQ(cell.CanGoOut(), e.canGoOut) << col;
        EXPECT_EQ(cell.IsHaveDestroybleObstacle(), e.destructibleObstacle) << col;
    }
    // The undestroyable cell in column 5 is left out, because the lists hold obstacles that a hit
    // can remove.
    EXPECT_EQ(level->GetRowSquaresObstacles(0), (std::vector<Square*>{&Cell(4, 0), &Cell(6, 0)}));
    EXPECT_EQ(level->GetColumnSquaresObstacles(6), (std::vector<Square*>{&Cell(6, 0)}));
}

// The arrows appear when the field is activated, not when it is built. They hang from the last row
// of the grid whatever its cells are: (1, 1) is a hole and gets one too.
TEST_F(BoardTest, IngredientLevelsShowExitArrowsUnderEveryBottomCellOnceActive) {
    const struct {
        int mode;
        const char* collect;
        bool arrows;
    } cases[] = {
        {2, "1/0", true},   // ingredient goal naming an ingredient
        {2, "0/2", true},   // the second slot is enough
        {2, "0/0", false},  // ingredient goal without an ingredient kind
        {1, "1/2", false},  // a collect goal reads the same numbers as colours
    };
    for (const auto& c : cases) {
        for (GameObject* child : std::vector<GameObject*>(field->children())) GameObject::Destroy(child);
        Frames(1);
        // The previous case left the field active, so it is switched off before Build to make the
        // activation below a fresh one.
        field->SetActive(false);
        Build(LevelText({"10 10", "10 00"}, c.mode, c.collect));
        Frames(1);
        EXPECT_EQ(Cell(0, 1).gameObject().FindChild("arrow_ingredients(Clone)"), nullptr)
            << "not before activation";
        field->SetActive(true);
        Frames(1);
        for (int col = 0; col < 2; ++col) {
            GameObject* arrow = Cell(col, 1).gameObject().FindChild("arrow_ingredients(Clone)");
            ASSERT_EQ(arrow != nullptr, c.arrows) << c.mode << " " << c.collect << " col " << col;
            if (arrow) {
                EXPECT_EQ(arrow->transform().localPosition, Vec3(0, -0.8f, 0));
            }
            EXPECT_EQ(Cell(col, 0).gameObject().FindChild("arrow_ingredients(Clone)"), nullptr);
        }
    }
}

}  // namespace
}  // namespace tessera
