#include "level/hint_scan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tessera {
namespace {

// A board with no move at all: neighbours across differ by 1 and along a column by 3 (mod 5), so
// no two pieces a pattern pairs ever share a colour. Colour 0 is left out for the cases to place.
HintBoard DeadBoard(int width, int height) {
    HintBoard board{width, height, {}};
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) board.cells.push_back({true, false, true, (c + 3 * r) % 5 + 1});
    return board;
}

HintCell& Cell(HintBoard& board, int col, int row) { return board.cells[size_t(row * board.width + col)]; }

void Put(HintBoard& board, std::initializer_list<CellPos> places, int32_t color = 0) {
    for (CellPos p : places) Cell(board, p.col, p.row).color = color;
}

TEST(HintScan, DeadBoardHasNoMove) { EXPECT_FALSE(FindHintMove(DeadBoard(9, 9), 6)); }

TEST(HintScan, FirstMoveInScanOrder) {
    HintBoard board = DeadBoard(9, 9);
    Put(board, {{0, 0}, {2, 0}, {3, 0}});
    auto move = FindHintMove(board, 6);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->pattern, 9);
    EXPECT_EQ(move->place, (CellPos{1, 0}));
    EXPECT_EQ(move->mover(), (CellPos{0, 0}));
    EXPECT_EQ(move->direction, HintDirection::Right);

    // A piece below the same place is met first, by pattern 3, and moves up.
    Put(board, {{1, 1}});
    move = FindHintMove(board, 6);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->pattern, 3);
    EXPECT_EQ(move->place, (CellPos{1, 0}));
    EXPECT_EQ(move->mover(), (CellPos{1, 1}));
    EXPECT_EQ(move->direction, HintDirection::Up);
}

TEST(HintScan, LowestColourWins) {
    HintBoard board = DeadBoard(9, 9);
    Put(board, {{8, 8}, {6, 8}, {5, 8}}, 0);  // colour 0, far corner
    auto move = FindHintMove(board, 6);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->place, (CellPos{7, 8}));
    EXPECT_EQ(move->direction, HintDirection::Left);
}

TEST(HintScan, BottomPieceMovingUpIsTheOnlyMove) {
    HintBoard board = DeadBoard(9, 9);
    Put(board, {{4, 8}, {4, 6}, {4, 5}});
    auto move = FindHintMove(board, 6);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->pattern, 12);
    EXPECT_EQ(move->place, (CellPos{4, 7}));
    EXPECT_EQ(move->mover(), (CellPos{4, 8}));
    EXPECT_EQ(move->direction, HintDirection::Up);
}

TEST(HintScan, NeverThroughACageOrIntoASolidCell) {
    struct Case {
        const char* what;
        bool caged;
        bool solidPlace;
    };
    for (Case k : {Case{"caged mover", true, false}, Case{"solid place", false, true}}) {
        HintBoard board = DeadBoard(9, 9);
        Put(board, {{0, 0}, {2, 0}, {3, 0}});
        Cell(board, 0, 0).wire = k.caged;
        if (k.solidPlace) Cell(board, 1, 0) = {true, false, false, -1};
        EXPECT_FALSE(FindHintMove(board, 6)) << k.what;
    }
}

TEST(HintScan, CrossNeedsExactlyThreeNeighbours) {
    HintBoard board = DeadBoard(9, 9);
    // Above, below and left of (4, 4): the left piece moves right into the column.
    Put(board, {{4, 3}, {4, 5}, {3, 4}});
    auto move = FindHintMove(board, 6);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->pattern, 13);
    EXPECT_EQ(move->mover(), (CellPos{3, 4}));
    EXPECT_EQ(move->direction, HintDirection::Right);

    Put(board, {{5, 4}});  // four around the place: no cross
    move = FindHintMove(board, 6);
    EXPECT_TRUE(!move || move->pattern != 13);
}

TEST(HintScan, CrossWithTheMoverBelow) {
    HintBoard board = DeadBoard(9, 9);
    Put(board, {{3, 4}, {5, 4}, {4, 5}});
    auto move = FindHintMove(board, 6);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->pattern, 13);
    EXPECT_EQ(move->mover(), (CellPos{4, 5}));
    EXPECT_EQ(move->direction, HintDirection::Up);
}

TEST(HintScan, EveryLinePatternIsFound) {
    // Each pattern alone on an otherwise dead board, with its expected mover direction.
    struct Case {
        int pattern;
        CellPos place, mover, a, b;
        HintDirection dir;
    };
    const Case cases[] = {
        {1, {4, 4}, {4, 5}, {3, 4}, {2, 4}, HintDirection::Up},
        {2, {4, 4}, {4, 3}, {3, 4}, {2, 4}, HintDirection::Down},
        {5, {4, 4}, {5, 4}, {4, 3}, {4, 2}, HintDirection::Left},
        {6, {4, 4}, {5, 4}, {4, 5}, {4, 6}, HintDirection::Left},
        {7, {4, 4}, {3, 4}, {4, 3}, {4, 2}, HintDirection::Right},
        {8, {4, 4}, {3, 4}, {4, 5}, {4, 6}, HintDirection::Right},
        {11, {4, 4}, {4, 3}, {4, 5}, {4, 6}, HintDirection::Down},
    };
    for (const Case& k : cases) {
        HintBoard board = DeadBoard(9, 9);
        Put(board, {k.mover, k.a, k.b});
        auto move = FindHintMove(board, 6);
        ASSERT_TRUE(move) << "pattern " << k.pattern;
        EXPECT_EQ(move->mover(), k.mover) << "pattern " << k.pattern;
        EXPECT_EQ(move->direction, k.dir) << "pattern " << k.pattern;
    }
}

}  // namespace
}  // namespace tessera
