/*
 * Checks the windows that sell a way to go on after a level is lost. LoseLevel brings a level to
 * the PreFailed status, which opens the offer; the tests then call the window's AnimationManager
 * directly to buy, give up or play on. Each outcome is read from the gems, the level's limit and
 * status, and which windows are open. The offer's banner takes time to swing in, so when a call is
 * made matters as much as which one.
 */
#include "ui/animation_manager.h"

#include "../level/game_fixture.h"
#include "kit/windows.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/text.h"
#include "profile/init_script.h"

namespace tessera::testing {
namespace {

class ContinueOffer : public GameTest {
protected:
    /// Level `levels`'s level 1 played to its last move, and the offer opened on it.
    void LoseLevel(const char* levels) {
        UseLevels(levels);
        Start();
        Open(1);
        InitScript::Gems = 20;
        // The limit is used up before the status changes, so the offer opens on a level that is
        // already out of moves or time.
        level().Limit = 0;
        level().gameStatus(GameState::PreFailed);
    }
    GameObject& offer() { return *FindWindow(kCanvasGlobal, "PreFailed"); }
    AnimationManager& window(const char* name) { return *FindWindow(kCanvasGlobal, name)->GetComponent<AnimationManager>(); }
    Button& buy() { return *offer().FindChild("Buy")->GetComponent<Button>(); }
    bool Shown(const char* path) { return offer().FindChild(path)->activeSelf(); }
};

TEST_F(ContinueOffer, BuysOnlyOnceTheBannerWaitsAndOnlyOnce) {
    struct Case {
        const char* levels;
        int32_t added;
        const char* picture;
    };
    // The kind of limit decides what is sold: 5 more for a level counted in moves, 30 more for one
    // counted in time, each with its own picture.
    for (const Case& c : {Case{"collect_short", 5, "boost_ExtraMoves"}, Case{"time_out", 30, "boost_ExtraTime"}}) {
        LoseLevel(c.levels);
        EXPECT_EQ(offer().FindChild("Buy/Price")->GetComponent<Text>()->text, "9") << c.levels;
        EXPECT_EQ(offer().FindChild("Buy/Icon")->GetComponent<Image>()->sprite, game.engine().sprites().Get(c.picture));
        window("PreFailed").BuyFailed(buy());
        EXPECT_EQ(InitScript::Gems, 20) << "the banner still swings in";
        game.Wait(1);
        EXPECT_EQ(level().gameStatus(), GameState::PreFailed) << "it waits for the player";
        // Two calls in a row: 20 gems less 9 leaves 11. The rest would pay for a second continue
        // and leave 2, so 11 proves that the second call was refused, not merely unaffordable.
        window("PreFailed").BuyFailed(buy());
        window("PreFailed").BuyFailed(buy());
        EXPECT_EQ(InitScript::Gems, 11) << c.levels;
        EXPECT_EQ(store().GetInt("Gems"), 11);
        EXPECT_EQ(level().Limit, c.added) << c.levels;
        EXPECT_FALSE(buy().interactable);
        game.Wait(1);
        EXPECT_FALSE(offer().activeSelf());
        EXPECT_NE(level().gameStatus(), GameState::GameOver);
        // Returns to the map so that the next case can open its level from there.
        level().gameStatus(GameState::Map);
    }
}

TEST_F(ContinueOffer, MarksTheGoalAndTheScoreOfOneStar) {
    LoseLevel("collect_short");
    EXPECT_TRUE(Shown("Banner/Targets/TargetUnCheck1"));
    EXPECT_FALSE(Shown("Banner/Targets/TargetCheck1"));
    EXPECT_TRUE(Shown("Banner/Targets/TargetUnCheck2"));
    // The marks are brought up to date when the window opens, so it is closed, the goals are met
    // and it is opened again. A score equal to star1 is already enough.
    offer().SetActive(false);
    level().ingrCountTarget = {0, 0};
    LevelManager::Score = level().star1;
    offer().SetActive(true);
    EXPECT_TRUE(Shown("Banner/Targets/TargetCheck1"));
    EXPECT_TRUE(Shown("Banner/Targets/TargetCheck2"));
    EXPECT_FALSE(Shown("Banner/Targets/TargetUnCheck2"));
}

TEST_F(ContinueOffer, GivingUpEvenBeforeTheBannerStopsLosesTheLevel) {
    LoseLevel("collect_short");
    // Read after the level has begun, so an unchanged number means that giving up takes no further
    // life.
    const int32_t lifes = InitScript::Lifes;
    window("PreFailed").GiveUp();
    // Longer than the second after which the banner stands waiting in the purchase test, so a
    // banner that still stopped would be noticed.
    game.Wait(1.5);
    EXPECT_EQ(level().gameStatus(), GameState::GameOver) << "the banner did not stop to ask again";
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "MenuFailed"));
    EXPECT_FALSE(offer().activeSelf());
    EXPECT_EQ(InitScript::Gems, 20);
    EXPECT_EQ(InitScript::Lifes, lifes) << "the life went when the level began";
}

TEST_F(ContinueOffer, PreGameOverGivesTheContinueItCharges) {
    LoseLevel("collect_short");
    offer().SetActive(false);
    OpenWindow(kCanvasGlobal, "MenuPreGameOver");
    // This window charges 12, not the offer's 9: with 5 gems it opens GemsShop and takes nothing,
    // and with 20 it leaves 8.
    InitScript::Gems = 5;
    window("MenuPreGameOver").Play();
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "GemsShop"));
    EXPECT_EQ(InitScript::Gems, 5);
    FindWindow(kCanvasGlobal, "GemsShop")->SetActive(false);
    InitScript::Gems = 20;
    window("MenuPreGameOver").Play();
    EXPECT_EQ(InitScript::Gems, 8);
    EXPECT_EQ(level().Limit, 5);
    EXPECT_EQ(level().gameStatus(), GameState::Playing);
    EXPECT_FALSE(IsWindowOpen(kCanvasGlobal, "MenuPreGameOver"));
}

}  // namespace
}  // namespace tessera::testing
