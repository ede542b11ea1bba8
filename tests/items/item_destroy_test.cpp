// Destruction: the burst pool, leftover specials, the time bonus and score pop-ups.
#include <algorithm>

#include "board/square.h"
#include "items/board_harness.h"
#include "platform/game_object.h"
#include "platform/text.h"

namespace tessera::testing {
namespace {

using DestroyTest = BoardHarness;

// Three rows of seven give 21 pieces of colour 1, one more than the 20 bursts expected to be
// active at once.
TEST_F(DestroyTest, TwentyBurstsAtOnceAndTheTwentyFirstPieceStillGoes) {
    Start({"1 1 1 1 1 1 1", "1 1 1 1 1 1 1", "1 1 1 1 1 1 1"});
    PieceAt(0, 0)->DestroyColor(1);
    // Counted before a frame runs, so no burst has had time to end. Pool entries may be null,
    // hence the test before activeSelf.
    const auto inUse = std::count_if(level->itemExplPool.begin(), level->itemExplPool.end(),
                                     [](const Ref<GameObject>& e) { return e && e->activeSelf(); });
    EXPECT_EQ(inUse, 20);
    const auto sounds = Sounds();
    // rfind with position 0 is a prefix test. The sound goes with the burst, so the piece without
    // one is silent too.
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](const std::string& s) { return s.rfind("destroy_", 0) == 0; }), 20);
    RunFor(1.0);
    // All 21 pieces must be gone, including the one that got no burst; otherwise the board would
    // wait for it.
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Item").empty());
    EXPECT_TRUE(level->IsAllDestoyFinished());
}

TEST_F(DestroyTest, DestroyingTwiceChangesNothing) {
    Start({"1 2 3"});
    Item* piece = PieceAt(0, 0);
    piece->DestroyItem(true);
    // No frame passes between the two calls, so the second meets a piece already on its way out.
    // If it counted again, the score would be twice scoreForItem.
    piece->DestroyItem(true);
    EXPECT_EQ(LevelManager::Score, level->scoreForItem);
}

TEST_F(DestroyTest, CarrierLeavesItsSpecialInItsCell) {
    Start({"1 2 3"});
    PieceAt(0, 0)->nextType = ItemsTypes::BOMB;
    PieceAt(1, 0)->nextType = ItemsTypes::PACKAGE;
    PieceAt(0, 0)->DestroyItem(true);
    PieceAt(1, 0)->DestroyItem(true);
    RunFor(1.0);
    // The bomb drops the old colour 1 and takes kBombColor, while the package keeps colour 2 of
    // the piece that carried it, hence "2p".
    EXPECT_EQ(Token(0, 0), "B");
    EXPECT_EQ(PieceAt(0, 0)->COLOR, kBombColor);
    EXPECT_EQ(Token(1, 0), "2p");
}

TEST_F(DestroyTest, PackageHitByAnotherEffectExplodesAfterItsFuse) {
    Start({"1 2 3 4", "2 3p 4 1", "3 4 1 2"});
    PieceAt(1, 1)->DestroyItem(true);
    // The call only lights the fuse: the neighbours still stand until time runs.
    EXPECT_NE(PieceAt(0, 0), nullptr);
    RunFor(0.15);
    // The blast covers columns 0 to 2 and rows 0 to 2 around (1, 1). Two opposite corners of that
    // block are checked as gone, and (3, 0), one column outside, must remain.
    EXPECT_EQ(PieceAt(0, 0), nullptr);
    EXPECT_EQ(PieceAt(2, 2), nullptr);
    EXPECT_NE(PieceAt(3, 0), nullptr);
}

TEST_F(DestroyTest, TimeBonusAddsFiveSecondsOnlyDuringPlay) {
    // The limit line sets a timed level of 60 seconds, so one bonus gives 65.
    Start({"1 2 3"}, "LIMIT 1/60\n");
    for (int col : {0, 1}) {
        GameObject* mark = GameObject::Instantiate("Prefabs/5sec", {}, 0, &PieceAt(col, 0)->gameObject());
        // The mark is a child of the piece and gets its plain name by hand, because an
        // instantiated copy is otherwise called something like "bomb(Clone)".
        mark->name = "5sec";
    }
    PieceAt(0, 0)->DestroyItem(true);
    EXPECT_EQ(level->Limit, 65);
    level->GameStatus = GameState::PreWinAnimations;  // the state alone, without its sequence
    PieceAt(1, 0)->DestroyItem(true);
    EXPECT_EQ(level->Limit, 65);
}

// On a board that matches by itself bonus pieces came faster than the clock ran, and a level whose
// goal could not be met never ended: a level gives at most its own limit in bonus time.
TEST_F(DestroyTest, TimeBonusAddsAtMostTenTimesTheLevelsOwnLimit) {
    Start({"1 2 3 4 1 2", "3 4 1 2 3 4"}, "LIMIT 1/1\n");
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 6; ++col) {
            GameObject* mark = GameObject::Instantiate("Prefabs/5sec", {}, 0, &PieceAt(col, row)->gameObject());
            mark->name = "5sec";
        }
    const int32_t limits[] = {6, 11, 11, 11};
    for (int col = 0; col < 4; ++col) {
        PieceAt(col, 0)->DestroyItem(true);
        EXPECT_EQ(level->Limit, limits[col]) << "after " << col + 1 << " bonus pieces";
    }
    // Once it is spent, new pieces carry no bonus that would add nothing.
    for (int fill = 0; fill < 10; ++fill) {
        level->DestroyItems(false);
        RunFor(0.1);
        level->GenerateNewItems(false);
        RunFor(0.1);
        for (GameObject* object : GameObject::FindGameObjectsWithTag("Item")) ASSERT_FALSE(object->FindChild("5sec"));
    }
}

TEST_F(DestroyTest, ScorePopUpsTakeThePieceColourButIngredientsKeepTheTemplates) {
    Start({"1"});
    // Each call adds its points to the score as well as showing them, so two pop-ups of 10 make 20
    // below.
    level->PopupScore(10, {0, 0, 0}, 2);
    level->PopupScore(10, {0, 0, 0}, kIngredientColorBase + 1);
    GameObject* canvas = GameObject::Find("CanvasScore");
    ASSERT_TRUE(canvas);
    ASSERT_EQ(canvas->childCount(), 2);
    const Text* coloured = canvas->GetChild(0)->GetComponentInChildren<Text>(true);
    const Text* plain = canvas->GetChild(1)->GetComponentInChildren<Text>(true);
    EXPECT_EQ(coloured->text, "10");
    EXPECT_EQ(coloured->color, level->scoresColors[2]);
    EXPECT_EQ(coloured->outlineColor, level->scoresColorsOutline[2]);
    EXPECT_EQ(plain->color, Color::White());
    EXPECT_EQ(LevelManager::Score, 20);
    RunFor(0.35);
    // Both pop-ups have removed themselves within 0.35 s, leaving the canvas empty.
    EXPECT_EQ(canvas->childCount(), 0);
}

TEST_F(DestroyTest, ScorePopUpsGoToTheScoreCanvasThatIsOnAtTheTime) {
    Start({"1"});
    GameObject* shipped = GameObject::Find("CanvasScore");
    ASSERT_TRUE(shipped);
    level->PopupScore(10, {}, 0);
    EXPECT_EQ(shipped->childCount(), 1);
    shipped->SetActive(false);
    GameObject* stand_in = GameObject::Create("CanvasScore");
    level->PopupScore(10, {}, 0);
    EXPECT_EQ(stand_in->childCount(), 1);
    GameObject::Destroy(stand_in);
    Frames(1);
    shipped->SetActive(true);
    level->PopupScore(10, {}, 0);
    EXPECT_EQ(shipped->childCount(), 2);
}

// A reshuffle lets the old pieces fade for a second while new ones already fill their cells and the
// board is played on; the fading ones must be off the board by then.
TEST_F(DestroyTest, PiecesFadingOutOfAReshuffleClaimNoCellAndScoreNothing) {
    Start({"1 1 2", "2 2 1"});
    level->DestroyItems(true);
    level->GenerateNewItems(false);
    RunFor(0.1);  // the new pieces choose their colours
    // The new colours are not known in advance, so the ones are counted here and later results are
    // worked out from that number. It may be zero, and the checks still hold.
    int onesOnBoard = 0;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            if (const Item* piece = PieceAt(col, row); piece && piece->COLOR == 1) ++onesOnBoard;
    int fading = 0;
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item")) {
        const Item* piece = object->GetComponent<Item>();
        // A new piece is the one its square points back to. An old piece still knows its square,
        // but the square now holds another.
        if (piece->square->item.get() == piece) continue;
        ++fading;
        EXPECT_TRUE(piece->destroying) << "a fading piece still claims cell " << piece->square->col << " "
                                       << piece->square->row;
    }
    EXPECT_EQ(fading, 6);
    PieceAt(0, 0)->DestroyColor(1);  // a colour bomb fired in that second
    // Three of the six old pieces had colour 1; if they still counted, the score would be three
    // pieces too high.
    EXPECT_EQ(LevelManager::Score, onesOnBoard * level->scoreForItem);
    RunFor(1.0);
    // The six faded pieces are gone by now, and so are the new ones the bomb took. With two ones
    // on the new board, four pieces remain.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Item").size(), 6u - size_t(onesOnBoard));
}

}  // namespace
}  // namespace tessera::testing
