// Falls, slides, refill and the end of a cascade.
#include <algorithm>
#include <sstream>

#include "board/square.h"
#include "items/board_harness.h"
#include "level/play_harness.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "scene/item_templates.h"
#include "tools/scenario_game.h"

namespace tessera::testing {
namespace {

using Dir = BoardHarness::Dir;
class CascadeTest : public BoardHarness {
protected:
    /// Starts a cascade as a move does: with the board locked.
    void Cascade() {
        level->DragBlocked(true);
        level->FindMatches();
    }
};

// An empty reference adds 0 without being dereferenced, because && stops at its left side; a cell
// of the wanted type adds 1.
int CountCells(const LevelManager& level, SquareTypes type) {
    int n = 0;
    for (const Ref<Square>& cell : level.squaresArray) n += cell && cell->type == type;
    return n;
}

// The three lower rows hold no run of three, so the refill of the rows above decides the result. A
// run joining new pieces to old ones is allowed; one made of new pieces alone fails.
TEST_F(CascadeTest, RefillNeverLandsARunOfNewPieces) {
    for (uint64_t seed : {1, 2, 3, 4, 5}) {
        engine.random().Seed(seed);
        Build(ItemsLevelText(std::vector<std::string>(6, "10 10 10 10 10 10")));
        Place({". . . . . .", ". . . . . .", ". . . . . .", "1 2 3 4 0 1", "2 3 4 0 1 2", "3 4 0 1 2 3"});
        level->GenerateNewItems(true);
        level->StartCoroutine(level->RegenMatches(true));
        Frames(2);  // the new pieces wake and draw colours; the routine recolours after a fixed step
        RunFor(0.1);
        level->onlyFalling = true;
        // all_of is true for an empty range, so an empty run in the result would fail here as
        // well.
        for (const ItemList& run : level->GetMatches())
            EXPECT_FALSE(std::all_of(run.begin(), run.end(), [](const Ref<Item>& p) { return p->justCreatedItem; }))
                << "seed " << seed;
        level->onlyFalling = false;
        ASSERT_TRUE(Settle());
        // The next seed builds its board in the same level, so this one's cells and pieces go
        // first, and a frame passes before Build runs again.
        for (const Ref<Square>& cell : level->squaresArray) GameObject::Destroy(&cell->gameObject());
        for (GameObject* piece : GameObject::FindGameObjectsWithTag("Item")) GameObject::Destroy(piece);
        Frames(1);
    }
}

TEST_F(CascadeTest, PieceCrossesAHoleInOneStep) {
    Build(ItemsLevelText({"10", "00", "10"}));
    Place({"1", "#", "."});
    Item* piece = PieceAt(0, 0);
    // No frame runs between this call and the checks, so the piece has to change cells inside
    // FallOut itself, with the cell and the piece agreeing on the new place.
    level->GetSquare(0, 0)->FallOut();
    EXPECT_EQ(PieceAt(0, 2), piece);
    EXPECT_EQ(piece->square.get(), level->GetSquare(0, 2));
    EXPECT_EQ(PieceAt(0, 0), nullptr);
}

TEST_F(CascadeTest, CellUnderASolidBlockIsFilledOnlyByADiagonalSlide) {
    Build(ItemsLevelText({"10 10 10", "10 14 10", "10 10 10"}));
    Place({"1 2 3",
           "2 # 1",
           "3 . 2"});
    // The pointer lets the check compare the piece itself and not its colour. The piece at (2, 1)
    // also borders the empty cell diagonally, so the test settles that the left one goes.
    const Item* slider = PieceAt(0, 1);
    Cascade();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PieceAt(1, 2), slider);  // down-right from (0, 1); (1, 0) then slides down-left into (0, 1)
    EXPECT_EQ(Token(1, 1), "#");
    for (int col = 0; col < 3; ++col) EXPECT_NE(PieceAt(col, 0), nullptr);  // refilled from the top
}

TEST_F(CascadeTest, EdgePiecesNeverSlideOffTheBoard) {
    Build(ItemsLevelText({"10 10", "14 14", "10 10"}));
    Place({"1 2", "# #", ". ."});
    EXPECT_FALSE(PieceAt(0, 0)->GetNearEmptySquares());  // down-right is a solid block
    EXPECT_FALSE(PieceAt(1, 0)->GetNearEmptySquares());  // last column: no down-right; down-left solid
}

TEST_F(CascadeTest, ThreeCyclesWithGroupsShowAPraiseWord) {
    GameObject* overlay = GameObject::Create("Canvas");
    overlay->AddComponent<Canvas>();
    ApplyItemLayout(*level, overlay);
    Start({"0 1 2 4",
           "4 0 4 1",
           "1 4 0 2",
           "4 2 1 0",
           "2 3 3 4",
           "2 1 1 3"});
    // The swap puts a 2 on top of the two 2s in column 0, the first group. Column 0 then drops a 1
    // into the bottom row, giving 1 1 1 in columns 0 to 2. When those go, a 3 lands in each of
    // columns 1 and 2 beside the 3 in column 3, so the third cycle comes whatever colours the
    // refill draws.
    Swap(0, 3, Dir::Right);
    bool shown = false;
    // Looking after each frame also catches a word that is hidden again later. The cap of 1200
    // frames, 20 seconds at 60 a second, ends the wait when no word comes.
    for (int i = 0; i < 60 * 20 && !shown; ++i) {
        Frames(1);
        shown = std::any_of(level->gratzWords.begin(), level->gratzWords.end(),
                            [](const Ref<GameObject>& w) { return w && w->activeSelf(); });
    }
    EXPECT_TRUE(shown);
}

TEST_F(CascadeTest, NoPraiseWordWhenTheLevelIsNoLongerBeingPlayed) {
    GameObject* overlay = GameObject::Create("Canvas");
    overlay->AddComponent<Canvas>();
    ApplyItemLayout(*level, overlay);
    Start({"0 1 2 4", "4 0 4 1", "1 4 0 2", "4 2 1 0", "2 3 3 4", "2 1 1 3"});
    Swap(0, 3, Dir::Right);
    // The board and the swap are those that earn a word in the test above, so the state is what
    // must hold it back.
    level->GameStatus = GameState::PreWinAnimations;  // the state alone, without its sequence
    RunFor(8);
    for (const Ref<GameObject>& word : level->gratzWords) EXPECT_FALSE(word->activeSelf());
}

TEST_F(CascadeTest, ThrivingBlockHitDuringTheCascadeDoesNotSpread) {
    Build(ItemsLevelText({"10 10 10 10", "17 10 10 10", "10 10 10 10"}));
    Place({"2 3 4 0",
           "# 1 4 1",
           "3 0 1 2"});
    Swap(2, 2, Dir::Up);  // row 1 becomes 1 1 1 beside the thriving block, which takes a hit
    ASSERT_TRUE(Settle());
    // Zero shows both that the hit removed the block and that no other cell turned into one.
    EXPECT_EQ(CountCells(*level, SquareTypes::THRIVING), 0);
    EXPECT_FALSE(level->thrivingBlockDestroyed);
}

TEST_F(CascadeTest, ThrivingBlockSpreadsToAtMostOneCellPerCascade) {
    Build(ItemsLevelText({"10 10 10", "10 17 10", "10 10 10"}));
    Place({"1 2 3", "2 # 4", "3 4 1"});
    // A cascade need not spread the block, so up to 30 are tried, and the loop ends once the count
    // leaves 1. The exact 2 below rejects both a block that never spread and a cascade that added
    // two, which would give 3.
    for (int cascade = 1; cascade <= 30 && CountCells(*level, SquareTypes::THRIVING) == 1; ++cascade) {
        Cascade();
        ASSERT_TRUE(Settle());
    }
    EXPECT_EQ(CountCells(*level, SquareTypes::THRIVING), 2);
}

TEST_F(CascadeTest, IngredientInTheBottomRowLeavesTheBoard) {
    Build(ItemsLevelText({"10 10 10", "10 10 10", "10 10 10"}, "MODE 2\nCOLLECT COUNT 1/0\nCOLLECT ITEMS 1/0\n"));
    Place({"1 2 3", "2 3 4", "3 I1 1"});
    Cascade();
    ASSERT_TRUE(Settle());
    EXPECT_NE(Token(1, 2), "I1");
    EXPECT_TRUE(level->GetIngredients(0).empty());
}

// Every shipped level over several seeds: the start leaves whole pieces and no ready run, and the
// first move the hint finder offers is one the swap rules accept.
class StartFill : public ::testing::TestWithParam<int> {};

TEST_P(StartFill, StartsWholeWithoutRunsAndItsFirstHintPlays) {
    const int number = GetParam();
    if (number > ShippedLevelCount()) GTEST_SKIP() << "the game ships fewer levels";
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        const std::string where = "level " + std::to_string(number) + " seed " + std::to_string(seed);
        // A new game for each seed keeps one start's move out of the next, so the count of 1 below
        // holds every time.
        ScenarioGame game(TESSERA_SOURCE_ASSETS);
        ASSERT_EQ(OpenShippedLevel(game, number, seed), "") << where;
        const LevelManager& level = *LevelManager::THIS;
        EXPECT_EQ(BrokenPiece(level), "") << where;
        EXPECT_EQ(ReadyRun(level), "") << where;
        std::string error;
        std::istringstream hint(*game.Query({"hint"}, error));
        int col = 0, row = 0;
        std::string direction;
        if (!(hint >> col >> row >> direction)) continue;  // a dead start is reshuffled, not played
        ASSERT_EQ(game.Swap(col, row, direction), "");
        ASSERT_EQ(game.Settle(), "") << where;
        EXPECT_EQ(*game.Query({"moves"}, error), "1")
            << where << ": the hint " << col << " " << row << " " << direction << " was refused";
    }
}

// Range leaves out its end, so the numbers run from 1 to 60; those above the shipped count are
// skipped in the test.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, StartFill, ::testing::Range(1, 61));

}  // namespace
}  // namespace tessera::testing
