#include "profile/lifes_add_counter.h"

#include <chrono>
#include <memory>

#include "../level/game_fixture.h"
#include "platform/game_object.h"
#include "platform/text.h"
#include "profile/init_script.h"

namespace tessera::testing {
namespace {

using namespace std::chrono_literals;

class LifeCountdown : public GameTest {
protected:
    // Shared with the clock, which the game still reads while it shuts down after the test.
    std::shared_ptr<std::chrono::system_clock::time_point> now =
        std::make_shared<std::chrono::system_clock::time_point>(std::chrono::system_clock::time_point{} + 20000h);

    /// A profile that left the game `away` ago with `lifes` lives and `timer` seconds to the next.
    void LeftAgo(std::chrono::seconds away, int lifes, float timer) {
        game.engine().app().SetClock([now = now] { return *now; });
        *now -= away;
        store().SetString("DateOfExit", game.engine().app().LocalNowText());
        *now += away;
        store().SetInt("Lauched", 1);
        store().SetInt("Lifes", lifes);
        store().SetFloat("RestLifeTimer", timer);
    }
    std::string Label() {
        return GameObject::Find("LevelsMap/MapHud/TopBar/Countdown")->GetComponent<Text>()->text;
    }
};

TEST_F(LifeCountdown, LongEnoughAwayFillsEveryLife) {
    LeftAgo(3000s, 7, 0);  // 3000 s is more than 3 lives of 960 s
    Start();
    game.Wait(0.1);
    EXPECT_EQ(InitScript::Lifes, 10);
    EXPECT_EQ(InitScript::RestLifeTimer, 0);
    EXPECT_EQ(Label(), "   Full");
}

TEST_F(LifeCountdown, OneCheckGivesAtMostOneLife) {
    LeftAgo(2000s, 7, 500);
    Start();
    game.Wait(0.1);
    EXPECT_EQ(InitScript::Lifes, 8);  // the rest of the time away is not credited
    EXPECT_NEAR(InitScript::RestLifeTimer, 960, 1);
    EXPECT_EQ(store().GetInt("Lifes"), 8);
}

TEST_F(LifeCountdown, CountsDownWhileTheMapShows) {
    LeftAgo(0s, 9, 20);
    Start();
    game.Wait(0.1);
    EXPECT_EQ(Label(), "00:19");
    game.Wait(20);
    EXPECT_EQ(InitScript::Lifes, 10);
    EXPECT_EQ(Label(), "   Full");
}

TEST_F(LifeCountdown, AClockSetBackTakesNothingAway) {
    LeftAgo(-5000s, 9, 300);
    Start();
    game.Wait(0.1);
    EXPECT_EQ(InitScript::Lifes, 9);
    EXPECT_NEAR(InitScript::RestLifeTimer, 300, 1);
}

TEST_F(LifeCountdown, EveryFlushKeepsTheCountdownAsAKilledGameMustRestartFromIt) {
    LeftAgo(0s, 7, 0);
    UseLevels("merged");
    Start();
    game.Wait(0.1);
    // On the map the countdown runs: a flush stamps now and the time still to go.
    *now += 100s;
    game.Wait(100);
    InitScript::Instance->AddGems(1);
    EXPECT_EQ(store().GetString("DateOfExit"), game.engine().app().LocalNowText());
    EXPECT_NEAR(store().GetFloat("RestLifeTimer"), 860, 1);
    // In a level it stands still since the map was left: a flush keeps that stamp, so a restart
    // credits the time played, once.
    Open(1);
    const std::string left = InitScript::DateOfExit;
    *now += 50s;
    game.Wait(1);
    InitScript::Instance->SpendGems(1);
    EXPECT_EQ(store().GetString("DateOfExit"), left);
    EXPECT_NE(left, game.engine().app().LocalNowText());
}

TEST(LifeCountdownLabel, MinutesAndSecondsOrHours) {
    EXPECT_EQ(LIFESAddCounter::Format(960, false), "16:00");
    EXPECT_EQ(LIFESAddCounter::Format(61.5f, false), "01:01");
    EXPECT_EQ(LIFESAddCounter::Format(3725, true), "01:02:05");
    EXPECT_EQ(LIFESAddCounter::Format(-3, false), "00:00");
}

}  // namespace
}  // namespace tessera::testing
