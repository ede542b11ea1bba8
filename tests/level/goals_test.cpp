// Goal displays, stars, the score bar and the piece queries, on a live level.
#include "board/square.h"
#include "game_fixture.h"
#include "items/item.h"
#include "level/progress_bar_script.h"
#include "platform/game_object.h"
#include "platform/image.h"

namespace tessera::testing {
namespace {

using Goals = GameTest;

TEST_F(Goals, SlotsWantingOneColourBecomeOneCentredSlot) {
    UseLevels("merged");  // 10 and 5 of the same colour
    Start();
    Open(1);
    // The two counts, 10 and 5, are added into the first slot, and the second is cleared in both
    // count and kind so that the colour is not asked for twice.
    EXPECT_EQ(level().ingrCountTarget[0], 15);
    EXPECT_EQ(level().ingrCountTarget[1], 0);
    EXPECT_EQ(level().collectItems[1], CollectItems::None);
    GameObject* slot1 = level().ingrObject->FindChild("Ingr1");
    GameObject* slot2 = level().ingrObject->FindChild("Ingr2");
    EXPECT_TRUE(level().ingrObject->activeSelf());
    EXPECT_TRUE(slot1->activeSelf());
    EXPECT_FALSE(slot2->activeSelf());
    EXPECT_FLOAT_EQ(slot1->transform().localPosition.x, 0);
    EXPECT_FALSE(level().blocksObject->activeSelf());
}

TEST_F(Goals, AScoreJumpEarnsEveryStarPassedWithASoundEach) {
    UseLevels("merged");
    Start();
    Open(1);
    // The thresholds are replaced after opening, since the numbers below rest on them: 2500 passes
    // 1000 and 2000 but not 4000, and fills 2500 / 4000 = 0.625 of the bar.
    level().star1 = 1000;
    level().star2 = 2000;
    level().star3 = 4000;
    LevelManager::Score = 0;
    level().PopupScore(2500, {}, 0);
    EXPECT_EQ(level().stars, 2);
    EXPECT_EQ(Played("getStarIngr"), 2);
    EXPECT_TRUE(level().star1Anim->activeSelf());
    EXPECT_TRUE(level().star2Anim->activeSelf());
    EXPECT_FALSE(level().star3Anim->activeSelf());
    ASSERT_TRUE(ProgressBarScript::Instance);
    EXPECT_FLOAT_EQ(ProgressBarScript::Instance->slider->fillAmount, 0.625f);
    LevelManager::Score = 0;  // stars never go down within a level
    level().CheckStars();
    EXPECT_EQ(level().stars, 2);
}

TEST_F(Goals, RandomPiecesAreDistinctPlainPiecesAtMostAsManyAsThereAre) {
    UseLevels("merged");
    Start();
    Open(1);
    ASSERT_EQ(game.Board({{"0", "1h", "2", "B", "3"},
                          {".", "I1", "1p", "2v", "."},
                          {"0", "1", "2h", "3h", "."},
                          {".", ".", ".", ".", "."},
                          {".", ".", ".", ".", "."}}),
              "");
    // Ten are asked for, but the board has five plain pieces: 0, 2 and 3 in the first row, 0 and 1
    // in the third.
    ItemList picked = level().GetRandomItems(10);
    EXPECT_EQ(picked.size(), 5u);
    for (const Ref<Item>& piece : picked) EXPECT_EQ(piece->currentType, ItemsTypes::NONE);
    // The seven are 1h, B, I1, 1p, 2v, 2h and 3h, so the ingredient is counted along with the
    // special pieces.
    EXPECT_EQ(level().GetAllExtaItems().size(), 7u);
}

TEST_F(Goals, AWonLevelIsOnDiskBeforeItsWindowOpens) {
    game.Seed(11);
    UseLevels("collect");
    Start();
    Open(1);
    ASSERT_EQ(game.Board({{"1", "2", "3", "4", "5"},
                          {"4", "5", "1", "2", "3"},
                          {"2", "3", "4", "5", "1"},
                          {"5", "1", "2", "3", "4"},
                          {"0", "0", "5", "0", "2"}}),
              "");
    game.Wait(0.5);
    // Moves the 0 in column 3 one cell left, past the 5, so the bottom row starts with 0 0 0.
    ASSERT_EQ(game.Swap(3, 4, "left"), "");
    // Waits up to 60 seconds of game time, a second at a time, and stops at the win; the assertion
    // after the loop tells a win from a wait that ran out.
    for (int i = 0; i < 60 && level().gameStatus() != GameState::Win; ++i) game.Wait(1);
    ASSERT_EQ(level().gameStatus(), GameState::Win);
    EXPECT_EQ(level().Limit, 0);  // every move left became a striped piece
    // Opens the profile file as a second store instead of asking the game's own, so values that
    // were only held in memory would not pass.
    KeyValueStore onDisk = KeyValueStore::Open(game.engine().config().dataDir / "profile.json", nullptr);
    EXPECT_EQ(onDisk.GetInt("Level.001.StarsCount"), level().stars);
    EXPECT_EQ(onDisk.GetInt("Score1"), LevelManager::Score);
    EXPECT_GE(level().stars, 1);
}

TEST_F(Goals, AScoreLevelEndsOnlyWithItsLastMove) {
    Start();
    Open(1);  // the first shipped level: reach a score in 20 moves
    ASSERT_EQ(level().target, Target::SCORE);
    // Ten times the highest threshold shows that no score, however large, ends the level while
    // moves remain; the same score wins once the limit is 0.
    LevelManager::Score = level().star3 * 10;
    level().CheckWinLose();
    EXPECT_EQ(level().gameStatus(), GameState::Playing);
    level().Limit = 0;
    level().CheckWinLose();
    EXPECT_EQ(level().gameStatus(), GameState::PreWinAnimations);
}

TEST_F(Goals, TheLastMoveBelowOneStarFails) {
    Start();
    Open(1);
    // One point below the first star is the highest score that still fails.
    LevelManager::Score = level().star1 - 1;
    level().Limit = -2;  // a limit run past zero is set back to zero
    level().CheckWinLose();
    EXPECT_EQ(level().Limit, 0);
    EXPECT_EQ(level().gameStatus(), GameState::PreFailed);
}

// The loader keeps goal fields far from the ends of their type; the goals themselves must not wrap
// either, whatever the fields hold.
TEST_F(Goals, ExtremeSlotCountsAndKindsNeitherWrapNorCount) {
    UseLevels("merged");
    Start();
    Open(1);
    level().target = Target::COLLECT;
    // Both slots want the same kind, so they are merged as in the first test. The sum does not fit
    // in 32 bits and must stay at INT32_MAX.
    level().ingrCountTarget = {INT32_MAX, INT32_MAX};
    level().collectItems = {static_cast<CollectItems>(INT32_MAX), static_cast<CollectItems>(INT32_MAX)};
    level().InitTargets();
    EXPECT_EQ(level().ingrCountTarget, (std::array<int32_t, 2>{INT32_MAX, 0}));

    level().target = Target::INGREDIENT;
    level().ingrCountTarget = {1, 1};
    // The kinds differ, so the slots are not merged. Every piece on the board is then offered to
    // the goals, and none may lower a count.
    level().ingrTarget = {static_cast<Ingredients>(INT32_MAX - 1), static_cast<Ingredients>(INT32_MAX)};
    level().InitTargets();
    for (GameObject* piece : GameObject::FindGameObjectsWithTag("Item")) level().CheckCollectedTarget(piece);
    EXPECT_EQ(level().ingrCountTarget, (std::array<int32_t, 2>{1, 1}));
}

TEST(ScoreBar, FillAndMarksFollowTheThresholds) {
    // The fill is the score divided by the last argument, 3000 / 4000. The marks follow the same
    // scale in percent.
    EXPECT_FLOAT_EQ(ScoreBarFraction(3000, 1000, 4000), 0.75f);
    EXPECT_EQ(StarMarkPercent(1000, 4000), 25);
    EXPECT_EQ(StarMarkPercent(2000, 4000), 50);
    // A level file with zero thresholds draws a full bar with its marks at the end.
    EXPECT_FLOAT_EQ(ScoreBarFraction(10, 0, 0), 1.0f);
    EXPECT_EQ(StarMarkPercent(0, 0), 100);
    // A zero in the middle argument alone does not fill the bar: 500 / 1000 still gives half.
    EXPECT_FLOAT_EQ(ScoreBarFraction(500, 0, 1000), 0.5f);
}

}  // namespace
}  // namespace tessera::testing
