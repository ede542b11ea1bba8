/*
 * Checks the hint finder on real levels: the snapshot it searches, the move it shows once the
 * board rests, and that it does nothing on the map. Tests choose a level set and call Start, and
 * those that need a board then open level 1.
 */
#include "level/ai.h"

#include "board/square.h"
#include "game_fixture.h"
#include "kit/windows.h"

namespace tessera::testing {
namespace {

using HintFinder = GameTest;

TEST_F(HintFinder, SeesCagesAndCellsNothingCanBeSwappedInto) {
    UseLevels("obstacles");  // top row: wire, solid, undestroyable, thriving, hole
    Start();
    Open(1);
    const HintBoard board = AI::Snapshot(level());
    struct Case {
        int col;
        bool exists, wire, swapTarget;
    };
    // A wire is reported but leaves its cell a swap target, while the other four are not. Even the
    // hole counts as existing, so swapTarget is what rules it out.
    for (Case k : {Case{0, true, true, true}, Case{1, true, false, false}, Case{2, true, false, false},
                   Case{3, true, false, false}, Case{4, true, false, false}}) {
        const HintCell& cell = *board.At(k.col, 0);
        EXPECT_EQ(cell.exists, k.exists) << k.col;
        EXPECT_EQ(cell.wire, k.wire) << k.col;
        EXPECT_EQ(cell.swapTarget, k.swapTarget) << k.col;
    }
    EXPECT_TRUE(board.At(0, 1)->swapTarget);
    EXPECT_GE(board.At(0, 1)->color, 0);
}

TEST_F(HintFinder, ShowsTheFirstMoveAfterASecondOfRest) {
    UseLevels("merged");
    Start();
    Open(1);
    ASSERT_EQ(game.Board({{"1", "2", "3", "4", "5"},
                          {"4", "5", "1", "2", "3"},
                          {"2", "3", "4", "5", "1"},
                          {"5", "1", "2", "3", "4"},
                          {"0", "0", "5", "0", "2"}}),
              "");
    // Row 4 reads 0 0 5 0 2: moving the 0 at column 3 left lines up three, hence the direction and
    // the size below.
    game.Wait(2.2);
    ASSERT_TRUE(AI::THIS->tipItem);
    EXPECT_EQ(AI::THIS->tipItem.get(), level().GetSquare(3, 4)->item.get());
    EXPECT_EQ(AI::THIS->vDirection, (Vec3{-1, 0, 0}));
    EXPECT_EQ(AI::THIS->combineType, CombineType::LShape);
    EXPECT_EQ(AI::THIS->GetCombine().size(), 3u);
    EXPECT_EQ(level().gameStatus(), GameState::Playing);  // a board with a move is never reshuffled
}

TEST_F(HintFinder, NoMatchesActsOnlyDuringPlay) {
    UseLevels("merged");
    Start();
    AI::THIS->NoMatches();  // on the map
    EXPECT_EQ(level().gameStatus(), GameState::Map);
    EXPECT_EQ(Played("noMatch"), 0);
}

}  // namespace
}  // namespace tessera::testing
