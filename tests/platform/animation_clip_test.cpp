/*
 * Checks animation clips at three levels: single curves, the clip that gathers curves and events,
 * and the playback that applies a clip to an object. Advance moves the time on by the frame's
 * seconds times the speed, writes curve values to the root or to children found by path, and fires
 * the events it passes. Events call functions exposed on the root by name, and those may pause or
 * restart the playback while it is still advancing. Much of the testing is therefore about frames
 * that cross several events or a loop's end. Frame lengths are passed in by hand, so the engine's
 * clock plays no part.
 */
#include "platform/animation_clip.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {
namespace {

using testing::EngineTest;

/// Counts the animation events that reach its object.
struct EventCounter : Behaviour {
    std::map<std::string, int> calls;
    std::vector<std::string> order;
    // The call is recorded before the extra action runs, so the order stays right even when that
    // action restarts the playback.
    void Listen(const std::string& name, std::function<void()> also = {}) {
        Expose(name, [this, name, also] {
            ++calls[name];
            order.push_back(name);
            if (also) also();
        });
    }
};

TEST(AnimationCurve, EvaluatesLinearAndSmoothSegmentsAndHoldsOutsideItsKeys) {
    struct Case {
        Ease ease;
        float time;
        float expected;
    };
    // The keys are 0, 10 and -4 at 0, 1 and 2 s. Smooth at 0.25 gives 0.1875 - 0.03125 = 0.15625
    // of the way to 10. Before the first key the curve stays at 0, after the last at -4.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 5.0f},     {Ease::Linear, 0.25f, 2.5f}, {Ease::Smooth, 0.5f, 5.0f},
        {Ease::Smooth, 0.25f, 1.5625f},  // 3u^2 - 2u^3: slow out of the key
        {Ease::Smooth, 0.9f, 9.72f},     // and slow into the next
        {Ease::Linear, -1.0f, 0.0f},    {Ease::Smooth, 2.0f, -4.0f}, {Ease::Linear, 1.5f, 3.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve{
            "", AnimatedProperty::LocalPositionX, {{0, 0, c.ease}, {1, 10, c.ease}, {2, -4, Ease::Linear}}};
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f) << "t=" << c.time;
    }
}

TEST(AnimationClip, LastsUntilItsLatestKeyEventOrHoldAndKeepsEventsInTimeOrder) {
    AnimationClip clip("c");
    // B is added before A on purpose: the clip has to sort its events itself.
    clip.SetCurve("", AnimatedProperty::LocalScaleX, {{0, 0}, {0.3f, 1}})
        .AddEvent(0.5f, "B")
        .AddEvent(0.1f, "A");
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    clip.HoldUntil(0.8f);
    EXPECT_FLOAT_EQ(clip.length(), 0.8f);
    ASSERT_EQ(clip.events().size(), 2u);
    EXPECT_EQ(clip.events()[0].function, "A");
    EXPECT_TRUE(clip.HasEvent("B"));
    EXPECT_FALSE(clip.HasEvent("C"));
}

class ClipPlaybackTest : public EngineTest {
protected:
    GameObject* root = GameObject::Create("Root");
    EventCounter& events = root->AddComponent<EventCounter>();
    ClipPlayback playback;

    // Speed is taken by reference so that an event handler can change the caller's variable and
    // the playback sees it, without a new call to Run.
    void Run(const std::vector<float>& frames, const float& speed = kFull) {
        for (float dt : frames) playback.Advance(dt, speed, *root);
    }
    static constexpr float kFull = 1;
};

TEST_F(ClipPlaybackTest, EveryEventFiresOncePerPassWhateverTheFrames) {
    auto clip = std::make_shared<AnimationClip>("burst");
    // An event at time 0 needs care: a playback that fires only what lies after the previous time
    // would miss it.
    clip->AddEvent(0, "Start").AddEvent(0.25f, "Mid").AddEvent(0.5f, "End");
    for (const char* name : {"Start", "Mid", "End"}) events.Listen(name);
    struct Case {
        const char* what;
        std::vector<float> frames;
    };
    const std::vector<Case> cases = {
        {"small frames", std::vector<float>(60, 1.0f / 60)},
        {"one frame over everything", {2.0f}},
        {"frames landing exactly on the event times", {0.25f, 0.25f, 0.25f}},
        {"a frame that jumps over the middle", {0.01f, 0.3f, 0.3f}},
    };
    // The same playback is started again for each case, so Start must also clear the ended state
    // of the pass before. Times of 0.25 and 0.5 are exact in binary, so the third case really
    // lands on the events and would show one fired by both neighbouring frames.
    for (const Case& c : cases) {
        events.calls.clear();
        playback.Start(clip);
        Run(c.frames);
        EXPECT_TRUE(playback.ended()) << c.what;
        EXPECT_EQ(events.calls, (std::map<std::string, int>{{"End", 1}, {"Mid", 1}, {"Start", 1}})) << c.what;
        Run({0.5f, 0.5f});  // an ended clip fires nothing more
        EXPECT_EQ(events.calls["End"], 1) << c.what;
    }
}

TEST_F(ClipPlaybackTest, LoopingClipFiresItsEventsOncePerLoop) {
    auto clip = std::make_shared<AnimationClip>("pulse", true);
    // The hold ends with the last event, so a pass lasts 0.4 s and Loop sits exactly on the seam
    // between two passes.
    clip->AddEvent(0.1f, "Tick").AddEvent(0.4f, "Loop").HoldUntil(0.4f);
    events.Listen("Tick");
    events.Listen("Loop");
    playback.Start(clip);
    Run(std::vector<float>(110, 1.0f / 60));  // 1.83 s
    // Ticks fall at 0.1, 0.5, 0.9, 1.3 and 1.7 s, loop ends at 0.4, 0.8, 1.2 and 1.6 s.
    EXPECT_EQ(events.calls["Tick"], 5);
    EXPECT_EQ(events.calls["Loop"], 4);
    Run({0.33f, 0.33f, 0.34f});  // 1 s more in long frames, each spanning a loop's end
    // Up to 2.83 s there are two more ticks, at 2.1 and 2.5, and three more loop ends, at 2.0, 2.4
    // and 2.8.
    EXPECT_EQ(events.calls["Tick"], 7);
    EXPECT_EQ(events.calls["Loop"], 7);
    EXPECT_FALSE(playback.ended());
    // A looping clip never counts as ended, so the completed first pass has a flag of its own.
    EXPECT_TRUE(playback.finishedOnce());
}

TEST_F(ClipPlaybackTest, AnEventThatPausesHoldsTheClipThereAndResumingDoesNotRepeatIt) {
    auto clip = std::make_shared<AnimationClip>("banner");
    clip->SetCurve("", AnimatedProperty::LocalPositionX, {{0, 0, Ease::Linear}, {1, 100, Ease::Linear}});
    clip->AddEvent(0.4f, "WaitForGiveUp").AddEvent(0.5f, "Late").AddEvent(1, "OnFinished");
    float speed = 1;
    events.Listen("WaitForGiveUp", [&] { speed = 0; });
    events.Listen("Late");
    events.Listen("OnFinished");
    playback.Start(clip);
    Run({0.3f, 0.3f}, speed);  // the second frame passes both 0.4 and 0.5
    EXPECT_EQ(events.order, (std::vector<std::string>{"WaitForGiveUp"}));
    // The frame would have reached 0.6, but the time stays at the event that paused it. The curve
    // is applied for that time too, which gives 40 instead of 60.
    EXPECT_FLOAT_EQ(playback.time(), 0.4f);
    EXPECT_NEAR(root->transform().localPosition.x, 40, 1e-3f);
    Run({0.3f, 0.3f}, speed);
    EXPECT_FLOAT_EQ(playback.time(), 0.4f);
    speed = 1;
    // Resuming starts at 0.4, the time of an event already fired; the next to come is Late at 0.5.
    Run(std::vector<float>(60, 1.0f / 60), speed);
    EXPECT_EQ(events.order, (std::vector<std::string>{"WaitForGiveUp", "Late", "OnFinished"}));
    EXPECT_TRUE(playback.ended());
}

TEST_F(ClipPlaybackTest, AnEventThatRestartsItsPlaybackStopsTheOldPass) {
    auto clip = std::make_shared<AnimationClip>("again");
    clip->AddEvent(0.1f, "Restart").AddEvent(0.2f, "Never");
    int restarts = 0;
    events.Listen("Restart", [&] {
        // Only the first call restarts, since restarting every time would keep the pass from ever
        // getting beyond 0.1.
        if (++restarts == 1) playback.Start(clip);
    });
    events.Listen("Never");
    playback.Start(clip);
    Run({0.15f});  // restarted at 0.1: 0.2 of the old pass must not fire
    EXPECT_EQ(events.calls["Never"], 0);
    // The new pass fires Restart again, this time without effect, and then reaches Never at 0.2.
    Run({0.5f});
    EXPECT_EQ(events.order, (std::vector<std::string>{"Restart", "Restart", "Never"}));
}

TEST_F(ClipPlaybackTest, CurvesMoveChildrenByPathTintTheFirstGraphicAndSkipMissingParts) {
    GameObject* image = GameObject::Create("Image", root);
    // Image has no graphic of its own, so a colour curve aimed at it has to find the sprite on
    // this child.
    GameObject* star = GameObject::Create("Star", image);
    auto& sprite = star->AddComponent<SpriteRenderer>();
    sprite.color = {0.2f, 0.4f, 0.6f, 1};
    GameObject* flag = GameObject::Create("Flag", root);
    flag->SetActive(false);
    // A start away from zero separates the two kinds of curve: the last one below is relative and
    // adds its value to the 4, so 2.5 gives 6.5.
    root->transform().localPosition = {3, 4, 0};

    auto clip = std::make_shared<AnimationClip>("mixed");
    clip->SetCurve("Image/Star", AnimatedProperty::LocalScaleY, {{0, 0, Ease::Linear}, {1, 2, Ease::Linear}})
        .SetCurve("Image", AnimatedProperty::ColorA,
                  {{0, 1, Ease::Linear}, {1, 0, Ease::Linear}})  // Star's sprite
        .SetCurve("Image/Missing", AnimatedProperty::LocalRotation, {{0, 0}, {1, 90}})
        .SetCurve("Flag", AnimatedProperty::Active, {{0, 0, Ease::Linear}, {1, 1, Ease::Linear}})
        .SetCurve("", AnimatedProperty::LocalPositionY, {{0, 0, Ease::Linear}, {1, 10, Ease::Linear}}, true);
    playback.Start(clip);
    Run({0.25f});
    EXPECT_NEAR(star->transform().localScale.y, 0.5f, 1e-4f);
    EXPECT_NEAR(sprite.color.a, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(sprite.color.r, 0.2f);  // only the animated channel changes
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_NEAR(root->transform().localPosition.y, 4 + 2.5f, 1e-4f);  // relative to where it started
    Run({0.5f});
    // At 0.75 the Active curve has switched the flag on, while at 0.25 it was still off. The curve
    // reaches the object although it starts inactive.
    EXPECT_TRUE(flag->activeSelf());
    Run({1});
    EXPECT_NEAR(root->transform().localPosition.y, 14, 1e-4f);
    EXPECT_FLOAT_EQ(root->transform().localPosition.x, 3);
}

// A scale curve tells how much bigger its object will be once it settles, so the pictures of a
// window popping in are made once, for the size it ends at.
TEST_F(ClipPlaybackTest, AScaleCurveTellsTheSizeItSettlesAt) {
    struct Case {
        const char* shape;
        std::vector<Keyframe> keys;
        bool loop;
        float at;
        // The factor that takes the current scale to the settled one: at scale 0.5 with 1 to come
        // it is 2.
        float settle;
    };
    // The settled size is the one the curve comes to rest at, not always its last key. In the
    // fourth case the scale at 1.25 s is 0.5 on its way to 0, yet the factor is 2, for the size 1
    // held earlier. A curve that only vanishes or loops has no such size and reports 1.
    const Case cases[] = {
        {"pops in from half", {{0, 0.5f, Ease::Linear}, {0.2f, 1.1f, Ease::Linear}, {0.3f, 1}}, false, 0, 2},
        {"at its overshoot", {{0, 0.5f, Ease::Linear}, {0.2f, 1.1f, Ease::Linear}, {0.3f, 1}}, false, 0.2f, 1 / 1.1f},
        {"settled", {{0, 0.5f, Ease::Linear}, {0.2f, 1.1f, Ease::Linear}, {0.3f, 1}}, false, 0.4f, 1},
        {"waits, then shrinks away", {{0, 0.5f, Ease::Linear}, {0.3f, 1}, {1, 1, Ease::Linear}, {1.5f, 0}}, false,
         1.25f, 2},
        {"pops and vanishes", {{0, 1, Ease::Linear}, {0.1f, 1.2f, Ease::Linear}, {0.3f, 0}}, false, 0.2f, 1},
        {"pulses for ever", {{0, 1, Ease::Linear}, {0.5f, 2, Ease::Linear}, {1, 1}}, true, 0.5f, 1},
    };
    GameObject* image = GameObject::Create("Image", root);
    for (const Case& c : cases) {
        auto clip = std::make_shared<AnimationClip>(c.shape, c.loop);
        clip->SetCurve("Image", AnimatedProperty::LocalScaleX, c.keys);
        playback.Start(clip);
        // A frame of no length applies the clip at its start before the second one jumps to the
        // time under test.
        Run({0, c.at});
        EXPECT_NEAR(image->transform().settleScale.x, c.settle, 1e-4f) << c.shape;
        EXPECT_FLOAT_EQ(image->transform().settleScale.y, 1) << c.shape << ": y is not animated";
    }
    auto pop = std::make_shared<AnimationClip>("pop");
    pop->SetCurve("Image", AnimatedProperty::LocalScaleY, {{0, 0.25f, Ease::Linear}, {1, 1, Ease::Linear}});
    playback.Start(pop);
    Run({0});
    EXPECT_FLOAT_EQ(image->transform().settleScale.y, 4);
    GameObject* star = GameObject::Create("Star", image);
    // The child's own factor is 1 and is multiplied by its parent's 4.
    EXPECT_FLOAT_EQ(star->transform().lossySettleScale().y, 4) << "a child settles with its parent";
    playback.Stop();
    EXPECT_FLOAT_EQ(image->transform().settleScale.y, 1) << "a stopped clip leaves nothing to settle";
}

}  // namespace
}  // namespace tessera
