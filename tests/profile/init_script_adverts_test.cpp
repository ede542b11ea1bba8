/*
 * Runs the game with its local advert service and checks when adverts are shown and what a watched
 * video pays. Some tests fill the profile's list of advert entries, change the level's state and
 * count the log lines that announce a video. The others script how a video ends, let time pass,
 * then look at the advert card, the level clock, the windows and the player's counts. All of them
 * rest on the fixture, which starts the game first and listens to the log after that.
 */
#include <map>

#include "../level/game_fixture.h"
#include "kit/windows.h"
#include "platform/adverts.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/time.h"
#include "profile/init_script.h"

namespace tessera::testing {
namespace {

class Adverts : public GameTest {
protected:
    void SetUp() override {
        Start();
        // The sink points at this fixture, so the previous one is kept and put back in TearDown; a
        // line logged later would otherwise reach destroyed members. Start has already run, so its
        // own lines are not collected.
        previous = SetLogSink([this](const std::string& line) {
            lines.push_back(line);
            // The prefix is 25 characters long, so substr(25) leaves the state's name: "show
            // Vidora ads video in Map" adds one to shown["Map"].
            if (line.starts_with("show Vidora ads video in ")) ++shown[line.substr(25)];
        });
    }
    void TearDown() override { SetLogSink(previous); }
    InitScript& profile() { return *InitScript::Instance; }
    LocalAdverts& ads() { return dynamic_cast<LocalAdverts&>(AdvertService::Get()); }
    bool CardUp() { return FindWindowAnywhere("AdvertCard") && FindWindowAnywhere("AdvertCard")->activeInHierarchy(); }

    std::function<void(const std::string&)> previous;
    std::vector<std::string> lines;
    std::map<std::string, int> shown;
};

TEST_F(Adverts, CountedStatesShowEveryNthTimeTheOthersEveryTime) {
    profile().enableVidoraAds = true;
    profile().SetAdsEvents({{GameState::GameOver, AdType::VidoraAdsVideo, 3, 0},
                            {GameState::Map, AdType::VidoraAdsVideo, 3, 0},
                            {GameState::Win, AdType::AdmobInterstitial, 1, 0}});
    for (int round = 0; round < 6; ++round) {
        level().gameStatus(GameState::GameOver);
        level().gameStatus(GameState::Win);
        level().gameStatus(GameState::Map);
    }
    EXPECT_EQ(shown["GameOver"], 2) << "the 3rd and the 6th";
    EXPECT_EQ(shown["Map"], 6) << "every time, whatever everyLevel says";
    EXPECT_EQ(shown.count("Win"), 0u) << "that kind shows nothing";
    // The count runs on after a showing instead of starting over, so six GameOver states leave it
    // at 6, with showings at 3 and 6.
    EXPECT_EQ(profile().adsEvents[0].calls, 6);
    EXPECT_EQ(profile().adsEvents[1].calls, 0) << "an uncounted state counts nothing";
}

TEST_F(Adverts, AKindThatIsNotEnabledShowsNothing) {
    profile().enableVidoraAds = false;
    profile().SetAdsEvents({{GameState::Map, AdType::VidoraAdsVideo, 1, 0},
                            {GameState::Map, AdType::ChartboostInterstitial, 1, 0}});
    level().gameStatus(GameState::Map);
    EXPECT_TRUE(shown.empty());
    profile().enableChartboostAds = true;
    level().gameStatus(GameState::Map);
    // The Chartboost entry is announced by the same log line as a Vidora video, so it is counted
    // here although Vidora is still off.
    EXPECT_EQ(shown["Map"], 1);
}

TEST_F(Adverts, AnEntryThatCouldNeverComeRoundIsRefused) {
    profile().enableVidoraAds = true;
    profile().SetAdsEvents({{GameState::GameOver, AdType::VidoraAdsVideo, 0, 0},
                            {GameState::Map, AdType::VidoraAdsVideo, 0, 0}});
    ASSERT_EQ(profile().adsEvents.size(), 1u) << "an uncounted state needs no count";
    EXPECT_EQ(profile().adsEvents[0].gameEvent, GameState::Map);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.starts_with("Advert entry for GameOver refused"); }),
              lines.end());
    // One slipped in past the check is skipped, not divided by.
    profile().adsEvents.push_back({GameState::GameOver, AdType::VidoraAdsVideo, 0, 0});
    level().gameStatus(GameState::GameOver);
    EXPECT_EQ(shown.count("GameOver"), 0u);
}

TEST_F(Adverts, TheGameStandsStillUnderAVideo) {
    UseLevels("time_out");
    Open(1);
    const int32_t limit = level().Limit;
    ads().Script(AdvertResult::Finished);
    profile().ShowVideo();
    game.Wait(3);
    EXPECT_TRUE(CardUp());
    EXPECT_EQ(level().Limit, limit) << "the clock waits";
    EXPECT_EQ(level().gameStatus(), GameState::Playing);
    // The card was still up at 3 s and must be gone by 5.5 s, so a change to the video's length
    // has to stay between the two.
    game.Wait(2.5);
    EXPECT_FALSE(CardUp());
    EXPECT_EQ(Time::timeScale(), 1);
    game.Wait(1.2);
    EXPECT_LT(level().Limit, limit) << "and runs again after it";
}

TEST_F(Adverts, RewardedVideosOfTheShopsGiveTheirRewardOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* window;
        const char* outcome;
        int lifes, gems;
        const char* icon;  ///< the reward window's picture; none when it stays closed
    };
    const Case cases[] = {
        {"LiveShop", "finish", 10, 0, "heart"}, {"LiveShop", "skip", 3, 0, nullptr},
        {"LiveShop", "fail", 3, 0, nullptr},    {"LiveShop", "unready", 3, 0, nullptr},
        {"GemsShop", "finish", 3, 5, "gem"},    {"GemsShop", "skip", 3, 0, nullptr},
        {"GemsShop", "fail", 3, 0, nullptr},    {"GemsShop", "unready", 3, 0, nullptr},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.window) + " " + c.outcome;
        InitScript::Lifes = 3;
        InitScript::Gems = 0;
        // The stored count is reset along with the running one: the first case leaves 10 in the
        // store, and an unrewarded case expects to read 3 there.
        store().SetInt("Lifes", 3);
        OpenWindow(kCanvasGlobal, c.window);
        game.Wait(0.5);
        ASSERT_EQ(game.Advert(c.outcome), "");
        ASSERT_EQ(game.Click(std::string("CanvasGlobal/") + c.window + "/Image/Watch"), "") << what;
        // The shop closes on the click itself, whatever the advert's outcome, even when no video
        // is ready.
        EXPECT_FALSE(IsWindowOpen(kCanvasGlobal, c.window)) << what;
        game.Wait(6);
        EXPECT_FALSE(CardUp()) << what;
        EXPECT_EQ(InitScript::Lifes, c.lifes) << what;
        EXPECT_EQ(InitScript::Gems, c.gems) << what;
        EXPECT_EQ(store().GetInt("Lifes"), c.lifes) << what;
        GameObject* reward = FindWindow(kCanvasGlobal, "Reward");
        EXPECT_EQ(reward->activeSelf(), c.icon != nullptr) << what;
        if (c.icon) {
            EXPECT_EQ(reward->FindChild("Image/Icon")->GetComponent<Image>()->sprite,
                      game.engine().sprites().Get(c.icon))
                << what;
        }
        // Closed by hand, so that a reward window left open by a "finish" case is not taken for
        // one opened by the next.
        reward->SetActive(false);
        ASSERT_EQ(game.Advert("skip"), "");  // ready again; the next case chooses its own end
    }
}

}  // namespace
}  // namespace tessera::testing
