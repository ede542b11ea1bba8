// Boosts on a live board: choosing and cancelling, what each one does, what it costs, and the
// presses it refuses.
#include <algorithm>

#include "board/square.h"
#include "items/board_harness.h"
#include "level/boost_icon.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/text.h"
#include "ui/boost_shop.h"
#include "scene/boost_buttons.h"
#include "scene/boost_effects.h"

namespace tessera::testing {
namespace {

using Dir = BoardHarness::Dir;

// Adds to the board what boosts need around it: effect sprites, sounds and templates, an overlay
// canvas, the shop window, and the buttons for use before and during a level. Tests press buttons
// by calling ActivateBoost directly, but tap pieces through the pointer path.
class BoostTest : public BoardHarness {
protected:
    BoostTest() {
        for (const char* name : {"effect_bomb", "effect_recolor", "particle_circle", "lock"})
            engine.sprites().Add(name, {120, 120});
        for (const char* name : {"boostBomb", "boostColorReplace"}) engine.clips().Add({name, 44100, {0.0f}});
        RegisterBoostEffects(engine.scene());
        GameObject* overlay = GameObject::Create("CanvasGlobal");
        overlay->AddComponent<Canvas>();
        GameObject* shopWindow = GameObject::Create("BoostShop", overlay);
        shop = &shopWindow->AddComponent<BoostShop>();
        // Starts hidden, so an active window later shows that a press opened it.
        shopWindow->SetActive(false);
        // These five go into the level's own list, where Button looks first; the pre-level ones
        // built below are found by their object names instead.
        for (BoostType type : {BoostType::ExtraMoves, BoostType::ExtraTime, BoostType::Bomb, BoostType::Random_color,
                               BoostType::Hand})
            level->InGameBoosts.emplace_back(
                &BuildBoostButton(*overlay, std::string(BoostTypeName(type)), type, {0.5f, 0}, {}));
        BuildPreLevelBoosts(*overlay, 0);
    }

    BoostIcon& Button(BoostType type) {
        for (const Ref<BoostIcon>& b : level->InGameBoosts)
            if (b->type == type) return *b;
        // Reached only for types not in the level's list. Packages maps to "CanvasGlobal/Boost1",
        // Stripes to Boost2 and any other type to Boost3, so only pre-level types belong here; the
        // result is dereferenced without a check.
        return *GameObject::Find("CanvasGlobal/Boost" + std::to_string(PreLevelIndex(type)))->GetComponent<BoostIcon>();
    }
    static int PreLevelIndex(BoostType type) {
        return type == BoostType::Packages ? 1 : type == BoostType::Stripes ? 2 : 3;
    }
    int32_t Owned(BoostType type) { return engine.store().GetInt(BoostTypeName(type)); }
    // Sets the count rather than adding to it, in the same store entry that Owned reads.
    void Own(BoostType type, int32_t count) { engine.store().SetInt(BoostTypeName(type), count); }
    // Looks at the child's own active flag only, not at its parents'. A child that does not exist
    // counts as not shown.
    static bool Shown(const BoostIcon& button, const char* child) {
        const GameObject* c = button.gameObject().FindChild(child);
        return c && c->activeSelf();
    }
    /// Runs frames until the tap effect has played out and removed itself.
    void WaitForEffect() {
        // Gives up silently after 120 frames, two seconds of frame clock, so a stuck effect shows
        // up in the checks that follow and not here.
        for (int i = 0; i < 120 && (GameObject::Find("bomb(Clone)") || GameObject::Find("random_color_item(Clone)")); ++i)
            Frames(1);
    }

    BoostShop* shop = nullptr;
};

// Each colour stands once in every row and column, so nothing matches at the start, and the swaps
// tried on this board below make no match either.
const std::vector<std::string> kPlainBoard = {"0 1 2 3",
                                              "1 2 3 0",
                                              "2 3 0 1",
                                              "3 0 1 2"};

TEST_F(BoostTest, ChoosingLocksTheOtherButtonsAndASecondPressCancelsWithoutSpending) {
    Start(kPlainBoard);
    Own(BoostType::Hand, 2);
    BoostIcon& hand = Button(BoostType::Hand);
    hand.ActivateBoost();
    EXPECT_EQ(level->ActivatedBoost(), &hand);
    EXPECT_FALSE(hand.IsLocked());
    EXPECT_TRUE(Button(BoostType::Bomb).IsLocked());
    EXPECT_FALSE(Shown(Button(BoostType::Bomb), "Indicator"));
    Button(BoostType::Bomb).ActivateBoost();  // locked: ignored
    EXPECT_EQ(level->ActivatedBoost(), &hand);

    // Pressing the chosen button again is the cancel. The count is still 2 afterwards because
    // choosing alone takes nothing from the store.
    hand.ActivateBoost();
    EXPECT_EQ(level->ActivatedBoost(), nullptr);
    EXPECT_FALSE(Button(BoostType::Bomb).IsLocked());
    EXPECT_EQ(Owned(BoostType::Hand), 2);
}

// The limit line begins with "LIMIT 0/" or "LIMIT 1/", which keeps ItemsLevelText from adding its
// default limit.
struct LimitCase {
    const char* name;
    const char* limitLine;
    BoostType boost;
    int32_t added;
};

class LimitBoosts : public BoostTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitBoosts, AddToTheLimitOfTheLevelAndAreSpentAtOnce) {
    const LimitCase& c = GetParam();
    Start(kPlainBoard, c.limitLine);
    const int32_t before = level->Limit;
    Own(c.boost, 3);
    // The gain depends on the kind of level and not on which of the two boosts is pressed: 20
    // moves become 25, and 60 seconds become 90. No tap on the board is needed, so the choice is
    // already cleared when the press returns.
    Button(c.boost).ActivateBoost();
    EXPECT_EQ(level->Limit, before + c.added);
    EXPECT_EQ(Owned(c.boost), 2);
    EXPECT_EQ(level->ActivatedBoost(), nullptr);
    EXPECT_FALSE(Button(BoostType::Hand).IsLocked());
}

// The empty first argument leaves the suite without a prefix. The lambda names each case after its
// name field, so those names must be unique and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, LimitBoosts,
                         ::testing::Values(LimitCase{"MovesInAMovesLevel", "LIMIT 0/20\n", BoostType::ExtraMoves, 5},
                                           LimitCase{"TimeInAMovesLevel", "LIMIT 0/20\n", BoostType::ExtraTime, 5},
                                           LimitCase{"MovesInATimeLevel", "LIMIT 1/60\n", BoostType::ExtraMoves, 30},
                                           LimitCase{"TimeInATimeLevel", "LIMIT 1/60\n", BoostType::ExtraTime, 30}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BoostTest, WithNoneOwnedThePlusShowsAndAPressOpensTheShopInstead) {
    Start(kPlainBoard);
    BoostIcon& bomb = Button(BoostType::Bomb);
    // The button updates its indicator while a frame runs, so a frame has to pass before the plus
    // sign or the count is read.
    Frames(1);
    EXPECT_TRUE(Shown(bomb, "Indicator/Plus"));
    bomb.ActivateBoost();
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_EQ(shop->boostType, BoostType::Bomb);
    EXPECT_EQ(level->ActivatedBoost(), nullptr);
    EXPECT_EQ(Owned(BoostType::Bomb), 0);

    Own(BoostType::Bomb, 1);
    Frames(1);
    EXPECT_FALSE(Shown(bomb, "Indicator/Plus"));
    EXPECT_EQ(bomb.boostCount->text, "1");
}

TEST_F(BoostTest, PressesOutsidePlayOrWhileTheBoardMovesChooseNothing) {
    Start(kPlainBoard);
    Own(BoostType::Hand, 1);
    level->DragBlocked(true);
    Button(BoostType::Hand).ActivateBoost();
    EXPECT_EQ(level->ActivatedBoost(), nullptr);
    // Lifts the block first, so that the pause alone must account for the second refusal.
    level->DragBlocked(false);
    level->GameStatus = GameState::Pause;
    Button(BoostType::Hand).ActivateBoost();
    EXPECT_EQ(level->ActivatedBoost(), nullptr);
}

TEST_F(BoostTest, BombDestroysThePressedPieceAndHoldsTheBoardUntilItsCascadeEnds) {
    Start(kPlainBoard);
    Own(BoostType::Bomb, 2);
    Button(BoostType::Bomb).ActivateBoost();
    Tap(1, 1);
    EXPECT_TRUE(level->DragBlocked());
    // The boost is paid for at the tap and not when the cascade ends, so this is checked before
    // Settle.
    EXPECT_EQ(Owned(BoostType::Bomb), 1);
    EXPECT_EQ(level->ActivatedBoost(), nullptr);
    const auto sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "boostBomb"), sounds.end());
    // The 2 at (1, 1) goes and the 1 above it drops in. Row 1 then reads 1 1 3 0, and no colour
    // arriving at (1, 0) can complete a match, so the result does not depend on the random refill.
    ASSERT_TRUE(Settle());
    // The piece above fell into the hole; nothing was charged to the limit.
    EXPECT_EQ(Token(1, 1), "1");
    EXPECT_EQ(level->moveID, 0);
    EXPECT_EQ(level->Limit, 20);
    const auto after = Sounds();
    EXPECT_NE(std::find(after.begin(), after.end(), "explosion"), after.end());
}

// The token is placed in the middle of a 3 by 3 board, at (1, 1), where the test presses.
struct RefusedCase {
    const char* name;
    BoostType boost;
    std::string token;
};

class RefusedTaps : public BoostTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTaps, DragThePieceAndKeepTheBoostChosen) {
    const RefusedCase& c = GetParam();
    Start({"0 1 2", "1 " + c.token + " 0", "2 0 1"});
    Own(c.boost, 1);
    Button(c.boost).ActivateBoost();
    // Only the press is queued. Without a release the piece is still being dragged when dragThis
    // is read.
    engine.input().Queue({InputEvent::Type::PointerDown,
                          Camera::main()->WorldToScreenPoint(PieceAt(1, 1)->transform().position()).xy()});
    Frames(1);
    EXPECT_TRUE(PieceAt(1, 1)->dragThis);
    EXPECT_FALSE(level->DragBlocked());
    EXPECT_EQ(level->ActivatedBoostType(), c.boost);
    EXPECT_EQ(Owned(c.boost), 1);
}

INSTANTIATE_TEST_SUITE_P(, RefusedTaps,
                         ::testing::Values(RefusedCase{"BombOnAColourBomb", BoostType::Bomb, "B"},
                                           RefusedCase{"BombOnAnIngredient", BoostType::Bomb, "I1"},
                                           RefusedCase{"RecolourOnAColourBomb", BoostType::Random_color, "B"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BoostTest, RecolourAtACornerRecoloursOnlyThePlainPiecesOfItsClampedBlock) {
    // The block around (0, 0) clamps to the four cells of the corner. The ingredient there takes the
    // boost but keeps its kind, as do the striped piece and the package; the plain piece at (1, 0)
    // cannot keep its colour, which its right neighbour shares.
    Start({"I1 0 0 2",
           "3h 4p 2 3",
           "1 2 3 4",
           "2 3 4 0"});
    Own(BoostType::Random_color, 1);
    // Taken before the boost is used, so the final comparison covers every cell, including the
    // ones outside the block.
    const std::vector<std::string> before = Board();
    Button(BoostType::Random_color).ActivateBoost();
    Tap(0, 0);
    EXPECT_EQ(Owned(BoostType::Random_color), 0);
    // Stops as soon as the effect object is gone; waiting for the board to settle instead would
    // let the match search change more cells.
    WaitForEffect();
    EXPECT_NE(Token(1, 0), "0");
    // Before the match search that follows, nothing but (1, 0) has changed.
    std::vector<std::string> expected = before;
    // The new colour is random, so it is read from the board and put into the expected row; the
    // check above has already made sure that it is not 0.
    expected[0] = "I1 " + Token(1, 0) + " 0 2";
    EXPECT_EQ(Board(), expected);
}

TEST_F(BoostTest, HandAcceptsASwapWithoutAMatchAndCostsNoMove) {
    Start(kPlainBoard);
    Own(BoostType::Hand, 1);
    Button(BoostType::Hand).ActivateBoost();
    // Row 0 becomes 1 0 2 3, which matches nothing, so only the boost can make the swap stay.
    Swap(0, 0, Dir::Right);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Owned(BoostType::Hand), 0);
    EXPECT_EQ(level->ActivatedBoost(), nullptr);
    EXPECT_EQ(Token(0, 0), "1");
    EXPECT_EQ(Token(1, 0), "0");
    EXPECT_EQ(level->moveID, 0);
    EXPECT_EQ(level->Limit, 20);
    // The next swap without a match is turned back as usual.
    Swap(0, 1, Dir::Right);
    // Kept, this swap would leave 2 at (0, 1). Finding the 1 there again shows that the boost
    // lasted for a single swap.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Token(0, 1), "1");
}

struct PreLevelCase {
    const char* name;
    BoostType boost;
    // A pointer to the level's counter for this boost, which lets one test body serve all three
    // counters.
    int32_t LevelManager::*pending;
    int32_t count;
    std::vector<std::string> expected;  ///< kinds the three plain pieces may become
};

class PreLevelBoosts : public BoostTest, public ::testing::WithParamInterface<PreLevelCase> {};

// The board holds exactly three plain pieces, at (0, 0), (2, 1) and (1, 2); the other six are
// specials or an ingredient, which the boost must pass over.
TEST_P(PreLevelBoosts, TurnAtMostThePlainPiecesThereAreAndSpendOne) {
    const PreLevelCase& c = GetParam();
    Start({"0 1h 2v",
           "3p B 1",
           "I1 2 0v"});
    Own(c.boost, 2);
    // Sets the counter by hand in place of a button press. SetPreBoosts uses it up and takes one
    // boost from the store, however many pieces turn.
    level->*c.pending = c.count;
    level->SetPreBoosts();
    RunFor(0.5);
    EXPECT_EQ(level->*c.pending, 0);
    EXPECT_EQ(Owned(c.boost), 1);
    int turned = 0;
    for (auto [col, row] : {std::pair{0, 0}, {2, 1}, {1, 2}}) {
        // Drops the colour digit, so "0p" gives "p", while "B" has none and is kept whole. A piece
        // that stayed plain gives an empty string, which is in no expected list.
        const std::string kind = Token(col, row).substr(Token(col, row) == "B" ? 0 : 1);
        if (std::find(c.expected.begin(), c.expected.end(), kind) != c.expected.end()) ++turned;
    }
    // A count of 5 is capped by the three plain pieces, and a count of 1 turns just one.
    EXPECT_EQ(turned, std::min(c.count, 3));
    EXPECT_EQ(Token(1, 0), "1h");
    EXPECT_EQ(Token(0, 2), "I1");
}

INSTANTIATE_TEST_SUITE_P(
    , PreLevelBoosts,
    ::testing::Values(PreLevelCase{"Packages", BoostType::Packages, &LevelManager::BoostPackage, 5, {"p"}},
                      PreLevelCase{"Stripes", BoostType::Stripes, &LevelManager::BoostStriped, 5, {"h", "v"}},
                      PreLevelCase{"ColourBomb", BoostType::Colorful_bomb, &LevelManager::BoostColorfullBomb, 1, {"B"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BoostTest, APreLevelBoostThatFindsNoPlainPieceIsNotSpent) {
    Start({"1h 2v", "B I1"});
    Own(BoostType::Packages, 1);
    level->BoostPackage = 5;
    level->SetPreBoosts();
    // The pending count is cleared even though nothing turned, while the owned boost stays in the
    // store.
    EXPECT_EQ(level->BoostPackage, 0);
    EXPECT_EQ(Owned(BoostType::Packages), 1);
}

TEST_F(BoostTest, PreLevelButtonsMarkOnceAndTheOpeningWindowForgetsTheChoice) {
    Start(kPlainBoard);
    level->GameStatus = GameState::Map;
    Own(BoostType::Stripes, 1);
    BoostIcon& stripes = Button(BoostType::Stripes);
    stripes.ActivateBoost();
    EXPECT_EQ(level->BoostStriped, 5);
    EXPECT_TRUE(stripes.check);
    EXPECT_TRUE(Shown(stripes, "Indicator/Image/Check"));
    EXPECT_FALSE(Shown(stripes, "Indicator/Image/Count"));
    // Cleared by hand so that a second press that still worked would show up as a new 5.
    level->BoostStriped = 0;
    stripes.ActivateBoost();  // marked: ignored
    EXPECT_EQ(level->BoostStriped, 0);

    // Puts the count back, so that the zero after InitBoost is its doing and not left over from
    // the step above.
    level->BoostStriped = 5;
    stripes.InitBoost();
    EXPECT_EQ(level->BoostStriped, 0);
    EXPECT_FALSE(stripes.check);
    EXPECT_FALSE(Shown(stripes, "Indicator/Image/Check"));
    EXPECT_EQ(Owned(BoostType::Stripes), 1);
}

TEST_F(BoostTest, AChoiceClearedOutsidePlayIsNotSpent) {
    Start(kPlainBoard);
    Own(BoostType::Bomb, 1);
    Button(BoostType::Bomb).ActivateBoost();
    // Writes the field directly instead of calling the gameStatus setter, so only the state
    // changes before the choice is cleared.
    level->GameStatus = GameState::PrepareGame;
    // Clearing the choice still unlocks the other buttons; only the payment is left out.
    level->ActivatedBoost(nullptr);
    EXPECT_EQ(Owned(BoostType::Bomb), 1);
    EXPECT_FALSE(Button(BoostType::Hand).IsLocked());
}

}  // namespace
}  // namespace tessera::testing
