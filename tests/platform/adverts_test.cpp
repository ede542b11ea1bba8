#include "platform/adverts.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine_fixture.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/widget.h"

namespace tessera {
namespace {

using testing::EngineTest;

constexpr const char* kPlacement = "Rewarded_Android";

class AdvertsTest : public EngineTest {
protected:
    // Casting to a reference throws if the engine supplies another kind of service, so a wrong
    // setup fails here rather than in the checks.
    LocalAdverts& ads = dynamic_cast<LocalAdverts&>(AdvertService::Get());
    std::vector<AdvertResult> results;

    // Results are appended, not overwritten, so a second report shows up in the size of the list.
    AdvertService::Callback Record() {
        return [this](AdvertResult result) { results.push_back(result); };
    }
    size_t ObjectCount() {
        size_t count = 0;
        // Null entries in the scene's list are not counted, so the totals can be compared across
        // destroyed objects.
        for (const GameObject* object : engine.scene().objects()) count += object != nullptr;
        return count;
    }
    GameObject* Card() const { return GameObject::Find("Adverts/AdvertCard"); }
    // Press and release go into separate frames, and a click comes with the second of them.
    void Tap(Vec2 at) {
        engine.input().Queue({.type = InputEvent::Type::PointerDown, .position = at});
        Frames(1);
        engine.input().Queue({.type = InputEvent::Type::PointerUp, .position = at});
        Frames(1);
    }
};

TEST_F(AdvertsTest, CountsDownThenFinishesByItsCloseButtonEvenWhileTheGameIsPaused) {
    // The countdown must run on unscaled time, otherwise the card would never end in a paused
    // game.
    engine.time().timeScale = 0;
    const size_t before = ObjectCount();
    ASSERT_TRUE(ads.IsReady(kPlacement));
    ads.Show(kPlacement, Record());
    EXPECT_TRUE(results.empty()) << "never inside Show";
    EXPECT_FALSE(ads.IsReady(kPlacement)) << "one video at a time";

    RunFor(4.9);
    ASSERT_TRUE(Card());
    EXPECT_EQ(Card()->FindChild("Title")->GetComponent<Text>()->text, "Advertisement");
    // Only about 0.1 s is left, and the text still says 1: remaining time is rounded up.
    EXPECT_EQ(Card()->FindChild("Countdown")->GetComponent<Text>()->text, "Video ends in 1");
    EXPECT_TRUE(Card()->FindChild("Skip")->activeSelf());
    EXPECT_FALSE(Card()->FindChild("Close")->activeSelf()) << "no close button before the end";

    RunFor(0.2);
    EXPECT_TRUE(results.empty()) << "the end card waits for its close button";
    EXPECT_FALSE(Card()->FindChild("Skip")->activeSelf());
    std::optional<Vec2> close = ScreenPointOf(*Card()->FindChild("Close"));
    ASSERT_TRUE(close);
    Tap(*close);
    EXPECT_EQ(results, std::vector<AdvertResult>{AdvertResult::Finished});
    // Runs on well past the close to catch a late second report, such as one from the end card's
    // own timer.
    RunFor(6);
    EXPECT_EQ(results.size(), 1u) << "reported once";
    EXPECT_EQ(ObjectCount(), before) << "the card is gone";
    EXPECT_TRUE(ads.IsReady(kPlacement));
}

TEST_F(AdvertsTest, EndCardClosesItselfAsFinished) {
    ads.Show(kPlacement, Record());
    // Stops 0.2 s before the end card's limit; the next run goes 0.2 s beyond it.
    RunFor(ads.duration + ads.endCardTime - 0.2);
    EXPECT_TRUE(results.empty());
    RunFor(0.4);
    EXPECT_EQ(results, std::vector<AdvertResult>{AdvertResult::Finished});
    EXPECT_FALSE(Card());
}

TEST_F(AdvertsTest, ScriptedOutcomesEndTheNextVideoOnly) {
    struct Case {
        AdvertResult scripted;
        double endsWithin;  ///< seconds
        bool card;
    };
    // A scripted Finished reports by 5.1 s without waiting on the end card, a Skipped by 1.1 s,
    // and a Failed shows no card at all.
    for (const Case& c : {Case{AdvertResult::Finished, 5.1, true}, Case{AdvertResult::Skipped, 1.1, true},
                          Case{AdvertResult::Failed, 0.05, false}}) {
        results.clear();
        ads.Script(c.scripted);
        EXPECT_TRUE(ads.IsReady(kPlacement));
        ads.Show(kPlacement, Record());
        Frames(1);
        EXPECT_EQ(Card() != nullptr, c.card);
        RunFor(c.endsWithin);
        EXPECT_EQ(results, std::vector<AdvertResult>{c.scripted});
        Frames(2);
    }
    results.clear();
    ads.Show(kPlacement, Record());
    RunFor(5.1);
    // At 5.1 s the end card is still waiting for its button, whereas a script left in force would
    // have reported by now.
    EXPECT_TRUE(results.empty()) << "the next one plays as usual";
}

TEST_F(AdvertsTest, SkipButtonReportsSkippedAndTheCardHidesTheGame) {
    GameObject* game = GameObject::Create("CanvasGlobal");
    game->AddComponent<Canvas>();
    GameObject* play = GameObject::Create("Play", game);
    // The button covers the whole screen, so the same tap in the middle tests both the card's
    // blocking and, once it is gone, the game's return.
    RectTransform::Of(*play).FillParent();
    play->AddComponent<Image>();
    int gameClicks = 0;
    play->AddComponent<Button>().onClick.push_back([&] { ++gameClicks; });
    const size_t before = ObjectCount();

    ads.Show(kPlacement, Record());
    Frames(1);
    Tap({360, 640});
    EXPECT_EQ(gameClicks, 0) << "the card takes every press";
    EXPECT_TRUE(results.empty());

    std::optional<Vec2> skip = ScreenPointOf(*Card()->FindChild("Skip"));
    ASSERT_TRUE(skip);
    Tap(*skip);
    EXPECT_EQ(results, std::vector<AdvertResult>{AdvertResult::Skipped});
    RunFor(6);
    EXPECT_EQ(results.size(), 1u) << "no Finished after a skip";
    EXPECT_EQ(ObjectCount(), before);
    Tap({360, 640});
    EXPECT_EQ(gameClicks, 1) << "the game takes presses again";
}

TEST_F(AdvertsTest, NeverReadyFailsInTheNextFrameWithoutACard) {
    ads.neverReady = true;
    const size_t before = ObjectCount();
    EXPECT_FALSE(ads.IsReady(kPlacement));
    ads.Show(kPlacement, Record());
    EXPECT_TRUE(results.empty()) << "never inside Show";
    EXPECT_EQ(ObjectCount(), before);
    Frames(1);
    EXPECT_EQ(results, std::vector<AdvertResult>{AdvertResult::Failed});
    RunFor(6);
    EXPECT_EQ(results.size(), 1u);

    // Asked from a video button, early in a frame: the answer still waits for the next one.
    GameObject* window = GameObject::Create("LiveShop");
    window->AddComponent<Canvas>();
    window->AddComponent<Image>();
    RectTransform::Of(*window).FillParent();
    uint64_t askedIn = 0, answeredIn = 0;
    window->AddComponent<Button>().onClick.push_back([&] {
        // Frame numbers are recorded on both sides because the answer must come exactly one frame
        // after the request, wherever in the frame that was made.
        askedIn = engine.time().frameCount;
        ads.Show(kPlacement, [&](AdvertResult) { answeredIn = engine.time().frameCount; });
    });
    Tap({360, 640});
    // The click came in Tap's last frame, so no later frame has run yet and 0 still means
    // unanswered.
    EXPECT_EQ(answeredIn, 0u);
    Frames(1);
    EXPECT_EQ(answeredIn, askedIn + 1);
}

TEST_F(AdvertsTest, ShowingTwiceFailsTheSecondAndLeavesNothingBehind) {
    const size_t before = ObjectCount();
    std::vector<AdvertResult> chained;
    ads.Show(kPlacement, [&](AdvertResult first) {
        // The service must be free again before it reports, or this request made inside the
        // callback would fail as a second video.
        results.push_back(first);
        // Straight into the next one, as a reward window might.
        ads.Show(kPlacement, [&](AdvertResult next) { chained.push_back(next); });
        EXPECT_TRUE(chained.empty()) << "never inside Show";
    });
    ads.Show(kPlacement, Record());
    Frames(1);
    EXPECT_EQ(results, std::vector<AdvertResult>{AdvertResult::Failed}) << "the second while the first shows";

    const double played = ads.duration + ads.endCardTime + 0.1;
    RunFor(played);
    // The refused request answers first, although it was made second, because the running video
    // reports only when it closes.
    EXPECT_EQ(results, (std::vector<AdvertResult>{AdvertResult::Failed, AdvertResult::Finished}));
    EXPECT_TRUE(chained.empty());
    RunFor(played);
    EXPECT_EQ(chained, std::vector<AdvertResult>{AdvertResult::Finished});
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(ObjectCount(), before);

    // The callback is optional; the video must still play and clear itself away.
    ads.Show(kPlacement);  // without a callback
    RunFor(played);
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_TRUE(ads.IsReady(kPlacement));
}

TEST_F(AdvertsTest, EmptyPlacementFails) {
    EXPECT_FALSE(ads.IsReady(""));
    ads.Show("", Record());
    Frames(1);
    EXPECT_EQ(results, std::vector<AdvertResult>{AdvertResult::Failed});
}

TEST_F(AdvertsTest, ServiceIsFoundAgainAndOutlivesSceneLoads) {
    // A plain reference cannot tell that its object is gone, so a Ref is kept to test after the
    // load.
    Ref<LocalAdverts> kept = &ads;
    engine.scene().RegisterScene("game", [] {});
    ASSERT_TRUE(engine.scene().LoadScene("game"));
    Frames(1);
    EXPECT_TRUE(kept);
    EXPECT_EQ(&AdvertService::Get(), &ads);
}

}  // namespace
}  // namespace tessera
