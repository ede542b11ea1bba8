#include "profile/lifes_add_counter.h"

#include <chrono>
#include <ctime>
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
        store().SetString("DateOfExit", game.engine().app().NowText());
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

TEST_F(LifeCountdown, CountsDownWhileTheMapShows) {
    LeftAgo(0s, 9, 20);
    Start();
    game.Wait(0.1);
    EXPECT_EQ(Label(), "00:19");
    game.Wait(20);
    EXPECT_EQ(InitScript::Lifes, 10);
    EXPECT_EQ(Label(), "   Full");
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
    EXPECT_EQ(store().GetString("DateOfExit"), game.engine().app().NowText());
    EXPECT_NEAR(store().GetFloat("RestLifeTimer"), 860, 1);
    // In a level it stands still since the map was left: a flush keeps that stamp, so a restart
    // credits the time played, once.
    Open(1);
    const std::string left = InitScript::DateOfExit;
    *now += 50s;
    game.Wait(1);
    InitScript::Instance->SpendGems(1);
    EXPECT_EQ(store().GetString("DateOfExit"), left);
    EXPECT_NE(left, game.engine().app().NowText());
}

TEST_F(LifeCountdown, ALifeLostFromFullFinishesTheIntervalThatKeptCyclingWhileLivesWereFull) {
    LeftAgo(0s, 9, 20);
    Start();
    game.Wait(25);  // the last life comes in at 20 s, and a new interval starts at once
    ASSERT_EQ(InitScript::Lifes, 10);
    *now += 100s;
    game.Wait(100);
    InitScript::Instance->SpendLife(1);
    game.Wait(0.1);
    EXPECT_NEAR(InitScript::RestLifeTimer, 960 - 105, 2) << "the interval running since 20 s goes on";
}

/// The catch-up for time spent away, one game each: how long ago the game was left, with how many
/// lives and how long to the next, and the stamp as it was written.
struct Away {
    const char* name;
    std::chrono::seconds away;
    int lifes;
    float timer;
    enum class Stamp { Utc, LocalOfEarlierVersions, BeyondTheClock } stamp;
    int lifesAfter;
    float timerAfter;
};

class LifeCatchUp : public LifeCountdown, public ::testing::WithParamInterface<Away> {};

TEST_P(LifeCatchUp, CreditsTheTimeAwayOnce) {
    const Away& c = GetParam();
    LeftAgo(c.away, c.lifes, c.timer);
    if (c.stamp == Away::Stamp::LocalOfEarlierVersions) {
        const std::time_t left = std::chrono::system_clock::to_time_t(*now - c.away);
        std::tm local{};
        localtime_r(&left, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
        store().SetString("DateOfExit", text);
    } else if (c.stamp == Away::Stamp::BeyondTheClock) {
        store().SetString("DateOfExit", "1000-01-01T00:00:00");  // centuries before the clock begins
    }
    Start();
    game.Wait(0.1);
    EXPECT_EQ(InitScript::Lifes, c.lifesAfter);
    EXPECT_NEAR(InitScript::RestLifeTimer, c.timerAfter, 1);
    EXPECT_EQ(store().GetInt("Lifes"), c.lifesAfter);
    if (c.stamp == Away::Stamp::BeyondTheClock) {
        EXPECT_EQ(InitScript::DateOfExit, game.engine().app().NowText()) << "counted from now on";
    }
}

INSTANTIATE_TEST_SUITE_P(
    LifeCountdown, LifeCatchUp,
    ::testing::Values(
        // 2000 s is less than the 2880 s three lives take: one life, and the rest is not credited.
        Away{"OneCheckGivesAtMostOneLife", 2000s, 7, 500, Away::Stamp::Utc, 8, 960},
        Away{"AStampOfAnEarlierVersionInLocalTimeCreditsAsBefore", 2000s, 7, 500,
             Away::Stamp::LocalOfEarlierVersions, 8, 960},
        Away{"AClockSetBackTakesNothingAway", -5000s, 9, 300, Away::Stamp::Utc, 9, 300},
        Away{"AStampTheClockCannotHoldCreditsNothing", 0s, 3, 500, Away::Stamp::BeyondTheClock, 3, 500}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LifeCountdownLabel, MinutesAndSecondsOrHours) {
    EXPECT_EQ(LIFESAddCounter::Format(960, false), "16:00");
    EXPECT_EQ(LIFESAddCounter::Format(61.5f, false), "01:01");
    EXPECT_EQ(LIFESAddCounter::Format(3725, true), "01:02:05");
    EXPECT_EQ(LIFESAddCounter::Format(-3, false), "00:00");
}

}  // namespace
}  // namespace tessera::testing
