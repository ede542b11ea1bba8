#include "platform/animator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace tessera {
namespace {

using testing::EngineTest;

// Notes calls in the order they arrive, but only for names registered through Listen.
struct Journal : Behaviour {
    std::vector<std::string> calls;
    void Listen(const std::string& name) {
        // The name is captured by value: the fixture passes C strings, so the parameter refers to
        // a temporary that is gone when Listen returns.
        Expose(name, [this, name] { calls.push_back(name); });
    }
};

ClipPtr Clip(const std::string& name, float length, const std::string& endEvent = "", bool loop = false) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    // Two keys of the same value give the clip its length without changing the scale.
    clip->SetCurve("", AnimatedProperty::LocalScaleX, {{0, 1}, {length, 1}});
    if (!endEvent.empty()) clip->AddEvent(length, endEvent);
    return clip;
}

// A piece-like machine: appears, idles, answers triggers, and "destroy" ends it for good.
ControllerPtr PieceController() {
    auto c = std::make_shared<AnimatorController>("piece");
    // With no conditions, the trailing true makes appear and stop hand over to idle once their
    // clip has ended. The pulse clip loops, so it leaves only when its bool is cleared. No
    // transition leads out of destroy.
    c->AddState("appear", Clip("appear", 0.3f, "SetAppeared"))
        .AddState("idle", nullptr)
        .AddState("stop", Clip("stop", 0.15f))
        .AddState("pulse", Clip("pulse", 0.5f, "", true))
        .AddState("destroy", Clip("destroy", 0.3f, "SetAnimationDestroyingFinished"))
        .AddTransition("appear", "idle", {}, true)
        .AddTransition("idle", "stop", {AnimatorCondition::Trigger("stop")})
        .AddTransition("stop", "idle", {}, true)
        .AddTransition("idle", "pulse", {AnimatorCondition::BoolIs("package_idle", true)})
        .AddTransition("pulse", "idle", {AnimatorCondition::BoolIs("package_idle", false)})
        .AddAnyStateTransition("destroy", {AnimatorCondition::Trigger("destroy")});
    return c;
}

class AnimatorTest : public EngineTest {
protected:
    // Members are initialised in the order they are declared, so the object must come before the
    // two components added to it. The constructor body then registers the event names before any
    // frame runs.
    GameObject* piece = GameObject::Create("Piece");
    Journal& journal = piece->AddComponent<Journal>();
    Animator& anim = piece->AddComponent<Animator>(PieceController());
    AnimatorTest() {
        for (const char* e : {"SetAppeared", "SetAnimationDestroyingFinished"}) journal.Listen(e);
    }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndLeavesItWhenItsClipHasEnded) {
    EXPECT_EQ(anim.currentState(), "appear");
    // 0.25 s is short of the 0.3 s clip; the further 0.1 s makes 0.35 s, past both the end event
    // and the change to idle.
    RunFor(0.25);
    EXPECT_EQ(anim.currentState(), "appear");
    EXPECT_TRUE(journal.calls.empty());
    RunFor(0.1);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"SetAppeared"}));
    EXPECT_EQ(anim.currentState(), "idle");
}

TEST_F(AnimatorTest, TriggersDriveTransitionsAndAreConsumedByThem) {
    // Long enough for appear to end, so the trigger is set in idle, where a transition waits for
    // it.
    RunFor(0.5);
    anim.SetTrigger("stop");
    Frames(1);
    EXPECT_EQ(anim.currentState(), "stop");
    RunFor(0.3);
    EXPECT_EQ(anim.currentState(), "idle");  // consumed: the squash does not repeat
    RunFor(0.3);
    EXPECT_EQ(anim.currentState(), "idle");
}

TEST_F(AnimatorTest, TriggerSetBeforeTheStateThatUsesItFiresThereUnlessReset) {
    anim.SetTrigger("stop");  // still appearing: no transition out of "appear" uses it
    RunFor(0.2);
    EXPECT_EQ(anim.currentState(), "appear");
    // 0.4 s in all: appear ended at about 0.3 s and stop lasts until about 0.45 s, so the check
    // falls inside stop.
    RunFor(0.2);  // appear ends, idle takes the waiting trigger
    EXPECT_EQ(anim.currentState(), "stop");

    RunFor(0.5);
    // Play jumps straight to a state; no transition in this controller leads back to appear.
    anim.Play("appear");
    anim.SetTrigger("stop");
    anim.ResetTrigger("stop");
    RunFor(0.6);
    EXPECT_EQ(anim.currentState(), "idle");
}

TEST_F(AnimatorTest, BoolParameterHoldsALoopingStateUntilCleared) {
    RunFor(0.4);
    anim.SetBool("package_idle", true);
    // Four times the length of the pulse clip, so a state that left at the end of its clip would
    // show here.
    RunFor(2);
    EXPECT_EQ(anim.currentState(), "pulse");
    EXPECT_TRUE(anim.GetBool("package_idle"));
    anim.SetBool("package_idle", false);
    Frames(1);
    EXPECT_EQ(anim.currentState(), "idle");
}

TEST_F(AnimatorTest, DestroyCutsThroughAnyStateAndItsEndEventFiresOnceEvenInLongFrames) {
    anim.SetTrigger("destroy");  // while still appearing: no SetAppeared then
    engine.Frame(0.01);
    EXPECT_EQ(anim.currentState(), "destroy");
    // Four frames of 0.25 s pass the end of the 0.3 s clip in the middle of a frame, and the
    // remaining time must not raise the event again.
    for (int i = 0; i < 4; ++i) engine.Frame(0.25);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"SetAnimationDestroyingFinished"}));
    anim.SetTrigger("destroy");  // already there: no restart, no second event
    RunFor(1);
    EXPECT_EQ(journal.calls.size(), 1u);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesItUnlessItRunsOnUnscaledTime) {
    Time::SetTimeScale(0);
    anim.SetTrigger("destroy");
    RunFor(1);
    EXPECT_EQ(anim.currentState(), "appear");
    EXPECT_FLOAT_EQ(anim.stateTime(), 0);
    EXPECT_TRUE(journal.calls.empty());
    // The trigger set while time stood still is still waiting. It now cuts appear short before
    // SetAppeared, and the 0.3 s destroy clip ends within the 0.5 s.
    anim.useUnscaledTime = true;
    RunFor(0.5);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"SetAnimationDestroyingFinished"}));
}

TEST_F(AnimatorTest, ReenablingStartsTheDefaultStateAgain) {
    RunFor(0.5);
    ASSERT_EQ(anim.currentState(), "idle");
    // Switching the object off and on is enough to return to appear, with no frame in between. The
    // clip then plays from its start, which gives the second SetAppeared.
    piece->SetActive(false);
    piece->SetActive(true);
    EXPECT_EQ(anim.currentState(), "appear");
    RunFor(0.4);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"SetAppeared", "SetAppeared"}));
}

// Calls `fn` on an animation event of its object.
struct Relay : Behaviour {
    void On(const std::string& event, std::function<void()> fn) { Expose(event, std::move(fn)); }
};

// An animator at rest in a state without a clip answers a trigger set by another animator's event
// as it did when every animator was looked at each frame: in that frame when it comes later in
// creation order, in the next when it comes earlier.
TEST_F(AnimatorTest, AnAnimatorAtRestAnswersAnotherAnimatorsEventInCreationOrder) {
    GameObject* later = GameObject::Create("Later");
    Animator& next = later->AddComponent<Animator>(PieceController());
    uint64_t firedIn = 0;
    piece->AddComponent<Relay>().On("SetAppeared", [&] {
        next.SetTrigger("stop");
        firedIn = Time::frameCount();
    });
    later->AddComponent<Relay>().On("SetAppeared", [&] {
        anim.SetTrigger("stop");
        firedIn = Time::frameCount();
    });
    RunFor(0.5);  // both appeared and set each other going; both are back at rest by now
    RunFor(0.5);
    ASSERT_EQ(anim.currentState(), "idle");
    ASSERT_EQ(next.currentState(), "idle");

    firedIn = 0;
    anim.Play("appear");
    while (!firedIn) Frames(1);
    EXPECT_EQ(next.currentState(), "stop") << "later in the walk: the same frame";

    RunFor(0.5);
    firedIn = 0;
    next.Play("appear");
    while (!firedIn) Frames(1);
    EXPECT_EQ(anim.currentState(), "idle") << "earlier in the walk: not in this frame";
    Frames(1);
    EXPECT_EQ(anim.currentState(), "stop");
}

TEST_F(AnimatorTest, UnknownNamesAreReportedAndChangeNothing) {
    std::vector<std::string> lines;
    // The sink refers to the local vector, so the previous sink has to be put back before the test
    // returns.
    auto previous = SetLogSink([&](const std::string& line) { lines.push_back(line); });
    anim.SetTrigger("destroy_package");
    anim.SetInteger("stop", 3);  // a trigger, not an integer
    anim.Play("nowhere");
    SetLogSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"The animator of \"Piece\" has no trigger \"destroy_package\"",
                                               "The animator of \"Piece\" has no integer \"stop\"",
                                               "The animator of \"Piece\" has no state \"nowhere\""}));
    EXPECT_EQ(anim.currentState(), "appear");
}

// The destroy effect: an integer picks the coloured burst, a trigger returns to the empty idle.
class BurstSelectionTest : public EngineTest {
protected:
    static ControllerPtr Effect() {
        auto c = std::make_shared<AnimatorController>("effect");
        c->AddState("idle", nullptr);
        for (int colour = 0; colour < 3; ++colour) {
            std::string state = "burst" + std::to_string(colour);
            c->AddState(state, Clip(state, 0.3f));
            c->AddTransition("idle", state, {AnimatorCondition::IntEquals("color", colour)});
        }
        // This any-state transition passes true, unlike the one to destroy, and its trigger is
        // expected to be consumed even when idle is already the current state.
        c->AddAnyStateTransition("idle", {AnimatorCondition::Trigger("stop")}, true);
        c->SetParameterDefault("color", 10);  // 0 is a colour: a fresh effect must not burst
        return c;
    }
    Animator& anim = GameObject::Create("ItemExpl")->AddComponent<Animator>(Effect());
};

TEST_F(BurstSelectionTest, IntegerChoosesTheStateAndStopReturnsToIdle) {
    Frames(1);
    EXPECT_EQ(anim.currentState(), "idle");
    EXPECT_EQ(anim.GetInteger("color"), 10);
    for (int colour : {2, 0, 1}) {
        anim.SetInteger("color", colour);
        Frames(1);
        EXPECT_EQ(anim.currentState(), "burst" + std::to_string(colour));
        RunFor(0.5);  // a burst holds its last pose until stopped
        EXPECT_EQ(anim.currentState(), "burst" + std::to_string(colour));
        anim.SetTrigger("stop");
        // The colour must go back to 10 along with the stop: with the old value the transition out
        // of idle would hold and start the same burst again.
        anim.SetInteger("color", 10);
        Frames(1);
        EXPECT_EQ(anim.currentState(), "idle");
    }
    anim.SetTrigger("stop");  // stop while idle is used up too, so it cannot cut the next burst
    Frames(1);
    anim.SetInteger("color", 1);
    RunFor(0.1);
    EXPECT_EQ(anim.currentState(), "burst1");
    EXPECT_EQ(anim.GetInteger("color"), 1);
}

}  // namespace
}  // namespace tessera
