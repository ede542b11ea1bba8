/*
 * Drives the game's windows through clicks, the back key and status changes, then checks what is
 * on screen and what the store holds. Windows are found by name on the global canvas, and a
 * window's children by path, so both must match the scene. The saved values under test are written
 * to the store before the window that reads them opens. Waits after an opening give the window
 * time to settle before the next click or check.
 */
#include "ui/animation_manager.h"

#include "../level/game_fixture.h"
#include "kit/windows.h"
#include "profile/init_script.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text.h"
#include "platform/time.h"

namespace tessera::testing {
namespace {

using Windows = GameTest;

// Reads the child's own switch, whatever its parents' state. The child has to exist, as the result
// of FindChild is dereferenced.
bool Shown(GameObject& window, const char* child) { return window.FindChild(child)->activeSelf(); }

TEST_F(Windows, RateUsCountsAsRatedOnlyWhenThePageOpened) {
    Start();
    std::vector<std::string> opened;
    bool browserStarts = true;
    // Stands in for the browser: it records each address and answers with browserStarts, which is
    // captured by reference so that each case below can change the answer.
    game.engine().app().SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return browserStarts;
    });
    struct Case {
        const char* address;
        bool browser;
        int rated;
    };
    // The stored "Rated" is not reset between cases, so the one that sets it to 1 comes last.
    for (const Case& c : {Case{"", true, 0}, Case{"https://example.org/rate", false, 0},
                          Case{"https://example.org/rate", true, 1}}) {
        InitScript::Instance->RateURL = c.address;
        browserStarts = c.browser;
        ASSERT_TRUE(OpenWindow(kCanvasGlobal, "Settings"));
        game.Wait(1);
        ASSERT_EQ(game.Click("CanvasGlobal/Settings/Image/GoRate"), "");
        EXPECT_EQ(store().GetInt("Rated"), c.rated) << c.address << " " << c.browser;
        EXPECT_EQ(IsWindowOpen(kCanvasGlobal, "LevelNotice"), c.rated == 0) << "the player hears why nothing opened";
        // The last case expects no LevelNotice, so the one raised by the case before needs time to
        // go away.
        FindWindow(kCanvasGlobal, "Settings")->SetActive(false);
        game.Wait(3);
    }
    // Three clicks leave two entries: the empty address never reached the opener, while the
    // browser that failed to start was still asked.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rate", "https://example.org/rate"}));
}

TEST_F(Windows, AWindowOverAnotherShowsTheOnlyCloseButton) {
    store().SetInt("Packages", 0);
    Start();
    // Without gems the click on a pack leads on to GemsShop instead of buying.
    InitScript::Gems = 0;
    // Lists every window whose cross is really visible. Comparing with a single name checks both
    // that this window has one and that no other does.
    auto closes = [] {
        std::vector<std::string> shown;
        for (GameObject* window : GameObject::Find(kCanvasGlobal)->children())
            if (GameObject* close = window->FindChild("Image/Close"); close && close->activeInHierarchy())
                shown.push_back(window->name);
        return shown;
    };
    using Names = std::vector<std::string>;
    ASSERT_EQ(game.Marker(1), "");
    game.Wait(1);
    EXPECT_EQ(closes(), Names{"MenuPlay"});
    ASSERT_EQ(game.Click("CanvasGlobal/MenuPlay/Image/Boost1"), "");
    game.Wait(1);
    EXPECT_EQ(closes(), Names{"BoostShop"});
    ASSERT_EQ(game.Click("CanvasGlobal/BoostShop/Image/BuyBoost1"), "");
    game.Wait(1);
    EXPECT_EQ(closes(), Names{"GemsShop"});
    // Closing the top window hands the cross back to the one beneath, one at a time.
    ASSERT_EQ(game.Click("CanvasGlobal/GemsShop/Image/Close"), "");
    // There is no wait here: the cross has to be back by the time Click returns.
    EXPECT_EQ(closes(), Names{"BoostShop"});
    ASSERT_EQ(game.Click("CanvasGlobal/BoostShop/Image/Close"), "");
    EXPECT_EQ(closes(), Names{"MenuPlay"});
    ASSERT_EQ(game.Click("CanvasGlobal/MenuPlay/Image/Info"), "");
    game.Wait(1);
    EXPECT_EQ(closes(), Names{"BoostInfo"});
}

TEST_F(Windows, MenuPlayShowsTheStarsStoredForTheChosenLevel) {
    // The key holds the level number padded to three digits, so level 1 is read from "001".
    store().SetInt("Level.001.StarsCount", 2);
    Start();
    ASSERT_EQ(game.Marker(1), "");
    GameObject& menu = *FindWindow(kCanvasGlobal, "MenuPlay");
    EXPECT_TRUE(Shown(menu, "Image/Star1"));
    EXPECT_TRUE(Shown(menu, "Image/Star2"));
    EXPECT_FALSE(Shown(menu, "Image/Star3"));
}

TEST_F(Windows, MenuCompleteCountsTheScoreUpFrameByFrame) {
    Start();
    LevelManager::Score = 1234;
    level().gameStatus(GameState::Win);
    GameObject& window = *FindWindow(kCanvasGlobal, "MenuComplete");
    // Called by hand so that the count starts here and each Frame below is one step of it.
    window.GetComponent<AnimationManager>()->OnFinished();
    Text& score = *window.FindChild("Image/Score")->GetComponent<Text>();
    std::vector<std::string> shown{score.text};
    for (int i = 0; i < 4; ++i) {
        game.engine().Frame(1.0 / 60);
        shown.push_back(score.text);
    }
    // The score climbs 500 a frame and the last step is cut short: 1000 goes to 1234, not 1500.
    // The fifth entry shows that it then stays put.
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "500", "1000", "1234", "1234"}));
}

TEST_F(Windows, PauseWindowPausesOnceOpenAndItsSwitchesFollowTheStore) {
    UseLevels("merged");
    Start();
    Open(1);
    game.Key(Key::Escape);
    game.Wait(1);
    EXPECT_EQ(level().gameStatus(), GameState::Pause);
    EXPECT_EQ(Time::timeScale(), 0);
    GameObject& pause = *FindWindow(kCanvasGlobal, "MenuPause");
    EXPECT_FALSE(Shown(pause, "Image/Sound/SoundOff"));
    std::vector<int> stored;
    // The first press stores 0 and shows the SoundOff mark; the second stores 1 and hides it
    // again.
    for (int press = 0; press < 2; ++press) {
        ASSERT_EQ(game.Click("CanvasGlobal/MenuPause/Image/Sound"), "");
        stored.push_back(store().GetInt("Sound"));
        EXPECT_EQ(Shown(pause, "Image/Sound/SoundOff"), stored.back() == 0);
    }
    EXPECT_EQ(stored, (std::vector<int>{0, 1}));
    ASSERT_EQ(game.Click("CanvasGlobal/MenuPause/Image/Play"), "");
    EXPECT_EQ(level().gameStatus(), GameState::Playing);
    EXPECT_EQ(Time::timeScale(), 1);
}

// The rate prompt comes due as Retry returns to the map: the player meets one window at a time, the
// prompt first as the map opens, and the retried level's window once the prompt is answered.
TEST_F(Windows, RetryWaitsForTheRatePromptThenOpensTheLevelWindow) {
    Start();
    InitScript::Instance->ShowRateEvery = 1;
    // The level to be retried; the last check makes sure the prompt in between did not lose it.
    store().SetInt("OpenLevel", 2);
    level().gameStatus(GameState::PrepareGame);
    level().gameStatus(GameState::GameOver);
    game.Wait(1);
    ASSERT_EQ(game.Click("CanvasGlobal/MenuFailed/Image/Retry"), "");
    game.Wait(1);
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "Rate"));
    EXPECT_FALSE(IsWindowOpen(kCanvasGlobal, "MenuPlay"));
    ASSERT_EQ(game.Click("CanvasGlobal/Rate/Image/Later"), "");
    game.Wait(0.5);
    EXPECT_FALSE(IsWindowOpen(kCanvasGlobal, "Rate"));
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "MenuPlay"));
    EXPECT_EQ(store().GetInt("OpenLevel"), 2);
}

}  // namespace
}  // namespace tessera::testing
