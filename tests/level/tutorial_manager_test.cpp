// Level 1's first-move lesson: when it shows, what it lifts, and what removes it.
#include "board/square.h"
#include "level/ai.h"
#include "level/tutorial_harness.h"
#include "level/tutorial_manager.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera::testing {
namespace {

using TutorialTest = TutorialHarness;

// One of its moves: the 0 at (2, 1) moves up beside the two in the top row.
const std::vector<std::string> kBoard = {"0 0 1 2",
                                         "1 2 0 3",
                                         "2 3 2 1",
                                         "3 1 3 0"};

int CellOrder(const Item& piece) {
    return piece.square->gameObject().GetComponent<SpriteRenderer>()->sortingOrder;
}

TEST_F(TutorialTest, ShowsTheFoundMoveAboveTheOverlayUntilTheFirstPress) {
    Build(ItemsLevelText({"10 10 10 10", "10 10 10 10", "10 10 10 10", "10 10 10 10"}));
    StartLevel(1, kBoard);
    RunFor(0.5);
    EXPECT_FALSE(OverlayShown());  // the hint search waits a second for a still board
    RunFor(1.0);
    ASSERT_TRUE(OverlayShown());
    ASSERT_EQ(manager->items.size(), 3u);
    for (const Ref<Item>& piece : manager->items) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->sprRenderer->sortingOrder, 6);
        EXPECT_EQ(CellOrder(*piece), 4);
    }
    EXPECT_EQ(PieceAt(3, 3)->sprRenderer->sortingOrder, 2);

    Tap(3, 3);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(manager->showed);
    for (const Ref<Item>& piece : manager->items) {
        EXPECT_EQ(piece->sprRenderer->sortingOrder, 2);
        EXPECT_EQ(CellOrder(*piece), 0);
    }

    // Level 1 again in the same run: no lesson.
    ClearBoard();
    StartLevel(1, kBoard);
    RunFor(3);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(TutorialTest, OtherLevelsHaveNoLesson) {
    Build(ItemsLevelText({"10 10 10 10", "10 10 10 10", "10 10 10 10", "10 10 10 10"}));
    StartLevel(2, kBoard);
    RunFor(3);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(manager->showed);
}

TEST_F(TutorialTest, APressBeforeTheLessonAppearsMeansNoLessonThisRun) {
    Build(ItemsLevelText({"10 10 10 10", "10 10 10 10", "10 10 10 10", "10 10 10 10"}));
    StartLevel(1, kBoard);
    RunFor(0.3);
    Tap(3, 3);
    RunFor(3);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(manager->showed);
}

TEST_F(TutorialTest, AfterAnotherLevelOnlyPiecesOfTheNewBoardAreLifted) {
    Build(ItemsLevelText({"10 10 10 10", "10 10 10 10", "10 10 10 10", "10 10 10 10"}));
    StartLevel(2, kBoard);
    RunFor(1.5);
    ASSERT_EQ(AI::THIS->nextMoveItems.size(), 3u);  // a move of the board that is about to go

    ClearBoard();
    StartLevel(1, {"3 1 2 0",
                   "2 3 1 2",
                   "0 2 0 1",
                   "1 0 3 3"});
    RunFor(1.5);
    ASSERT_TRUE(OverlayShown());
    ASSERT_EQ(manager->items.size(), 3u);
    for (const Ref<Item>& piece : manager->items) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->square->item.get(), piece.get());
        EXPECT_EQ(piece->sprRenderer->sortingOrder, 6);
    }
}

TEST_F(TutorialTest, ALessonLeftUnpressedGoesWithItsBoard) {
    Build(ItemsLevelText({"10 10 10 10", "10 10 10 10", "10 10 10 10", "10 10 10 10"}));
    StartLevel(1, kBoard);
    RunFor(1.5);
    ASSERT_TRUE(OverlayShown());
    ClearBoard();  // the player left through the pause window, which is no press on the level
    Frames(1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(manager->showed);
}

}  // namespace
}  // namespace tessera::testing
