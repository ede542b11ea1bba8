/*
 * Checks the animation clips and the controllers that play them, by running frames and reading the
 * resulting scales, states and events. One test holds the full list of clips against a table; the
 * others play clips on small objects built here: a piece, an explosion effect and windows. Clip
 * events call functions by name on the animated object, where the Events behaviour counts them, so
 * a test can tell that an end was reported, and how often.
 */
#include "scene/clips.h"

#include <map>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/time.h"

namespace tessera {
namespace {

using testing::EngineTest;

TEST(Clips, EveryClipTheGameNamesExistsWithTheEventsItsPlayerWaitsFor) {
    struct Case {
        const char* name;
        std::vector<const char*> events;  // the last one at the clip's end
        bool loop;
        // In seconds, with both bounds allowed, so equal bounds fix the length: BrickRotate must
        // last exactly 1.5 and ItemExpl/idle exactly 0.
        float minLength, maxLength;
    };
    const std::vector<Case> cases = {
        {"Item/appear", {"SetAppeared"}, false, 0.25f, 0.35f},
        {"Item/destroy", {"SetAnimationDestroyingFinished"}, false, 0.25f, 0.35f},
        {"Item/stop", {}, false, 0.1f, 0.2f},
        {"Item/tip", {}, false, 0.3f, 0.8f},
        {"Item/disAppear", {}, false, 0.2f, 0.9f},
        {"Item/package_idle", {}, true, 0.5f, 2},
        {"ItemExpl/idle", {}, false, 0, 0},
        {"ItemExpl/burst0", {"SetAnimationDestroyingFinished"}, false, 0.2f, 0.5f},
        {"ItemExpl/burst1", {"SetAnimationDestroyingFinished"}, false, 0.2f, 0.5f},
        {"ItemExpl/burst2", {"SetAnimationDestroyingFinished"}, false, 0.2f, 0.5f},
        {"ItemExpl/burst3", {"SetAnimationDestroyingFinished"}, false, 0.2f, 0.5f},
        {"ItemExpl/burst4", {"SetAnimationDestroyingFinished"}, false, 0.2f, 0.5f},
        {"ItemExpl/burst5", {"SetAnimationDestroyingFinished"}, false, 0.2f, 0.5f},
        {"Window/appear", {"OnFinished"}, false, 0.2f, 0.45f},
        {"Window/close", {}, false, 0.1f, 0.3f},
        {"PrePlay/appear", {"OnFinished"}, false, 1.2f, 2.5f},
        {"Star/flyIn", {}, false, 0.25f, 0.45f},  // landed before the next star, 0.5 s later, sets off
        {"Star/fill", {}, false, 0.2f, 0.5f},
        {"Rays/turn", {}, true, 10, 40},
        {"Toast/in", {}, false, 0.2f, 0.45f},
        {"bannerFailed", {"WaitForGiveUp", "OnFinished"}, false, 0.5f, 1.5f},
        {"Banner/appear", {"OnFinished"}, false, 1, 2.5f},
        {"gratzWord", {"OnFinished"}, false, 0.8f, 2},
        {"BrickRotate", {}, false, 1.5f, 1.5f},  // the layer is removed 1.5 s after it flies
        {"5secfly", {}, false, 0.5f, 1},         // the marker is removed after 1 s
    };
    std::vector<std::string> tested;
    for (const Case& c : cases) {
        tested.push_back(c.name);
        ClipPtr clip = clips::Clip(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->loop(), c.loop) << c.name;
        EXPECT_GE(clip->length(), c.minLength) << c.name;
        EXPECT_LE(clip->length(), c.maxLength) << c.name;
        // Stops the test on a mismatch, because the loop below indexes the clip's events by the
        // table's count.
        ASSERT_EQ(clip->events().size(), c.events.size()) << c.name;
        for (size_t i = 0; i < c.events.size(); ++i)
            EXPECT_EQ(clip->events()[i].function, c.events[i]) << c.name;
        // Only the last event is tied to the clip's end; bannerFailed, for one, has WaitForGiveUp
        // before its OnFinished. The check for an empty list also keeps back() from being called
        // on nothing.
        if (!c.events.empty()) {
            EXPECT_FLOAT_EQ(clip->events().back().time, clip->length()) << c.name;
        }
    }
    // The comparison covers order as well as names, so a new row has to stand where ClipNames
    // lists its clip.
    EXPECT_EQ(clips::ClipNames(), tested);  // a new clip needs its row here
    EXPECT_EQ(clips::ControllerNames(), (std::vector<std::string>{"Item", "Prefabs/Effects/ItemExpl"}));
    EXPECT_FALSE(clips::Clip("Item/wobble"));
    // The window clips have no controller; AnimateWindow gives windows an Animation component
    // instead, as the window tests below use.
    EXPECT_FALSE(clips::Controller("Window"));
}

/// Counts the animation events that reach its object.
struct Events : Behaviour {
    std::map<std::string, int> calls;
    // Exposes a function under the event's name that counts the call and then runs the optional
    // extra step. The name and the step are captured by copy, since they must outlive this call.
    void Listen(const std::string& name, std::function<void()> also = {}) {
        Expose(name, [this, name, also] {
            ++calls[name];
            if (also) also();
        });
    }
};

// A piece as the clips expect it: the animator and the event counter sit on the piece, and the
// scaled picture is its child. The members are built in the order they are declared, so the piece
// exists before the child and the components that need it.
class PieceClipsTest : public EngineTest {
protected:
    GameObject* piece = GameObject::Create("Item");
    GameObject* picture = GameObject::Create("Sprite", piece);
    Events& events = piece->AddComponent<Events>();
    Animator& anim = piece->AddComponent<Animator>(clips::Controller("Item"));
    PieceClipsTest() {
        picture->AddComponent<SpriteRenderer>();
        for (const char* e : {"SetAppeared", "SetAnimationDestroyingFinished"}) events.Listen(e);
    }
};

TEST_F(PieceClipsTest, AppearAlwaysReportsItsEndAndLeavesThePieceToItsOwnScale) {
    Frames(1);
    EXPECT_LT(picture->transform().localScale.y, 0.5f);     // popping up from nothing
    EXPECT_EQ(piece->transform().localScale, Vec3::one());  // what the piece reads when it wakes
    RunFor(0.1);
    anim.SetTrigger("stop");  // landing mid-appear, a hint too: neither may cut the appear short
    anim.SetTrigger("tip");
    // Together with the 0.1 s above this makes 0.35 s, the longest the table allows for the
    // appear, so its end must have been reported by now.
    RunFor(0.25);
    EXPECT_EQ(events.calls["SetAppeared"], 1);
    RunFor(1);
    EXPECT_EQ(anim.currentState(), "idle");
    EXPECT_EQ(picture->transform().localScale, Vec3::one());
    EXPECT_FLOAT_EQ(picture->GetComponent<SpriteRenderer>()->color.a, 1);
    // Sets a scale on the piece itself while it idles; finding it unchanged a second later shows
    // that the idle state does not write to it.
    piece->transform().localScale = {0.97f, 1.03f, 1};  // the idle breathing
    RunFor(1);
    EXPECT_EQ(piece->transform().localScale, Vec3(0.97f, 1.03f, 1));
}

// Brings the piece into each state in turn, sets off the destroy, then sends late triggers that
// must neither interrupt it nor make it report twice. All cases share one animator, so each must
// leave no trigger behind.
TEST_F(PieceClipsTest, DestroyReportsItsEndOnceFromEveryStateWhateverComesAfter) {
    struct Case {
        const char* from;
        const char* trigger;  // how to get there after the appear
        bool packageIdle;
    };
    const Case cases[] = {
        {"appear", nullptr, false}, {"idle", nullptr, false},        {"tip", "tip", false},
        {"stop", "stop", false},    {"package_idle", nullptr, true},
    };
    for (const Case& c : cases) {
        events.calls.clear();
        // The case before ended in the destroy state, so the animator is put back to the start of
        // the appear by hand.
        anim.Play("appear");
        anim.SetBool("package_idle", c.packageIdle);
        // 0.4 s is longer than the appear may last, so the piece has reached its idle state; the
        // "appear" case skips the wait and is destroyed in mid-clip.
        if (std::string(c.from) != "appear") RunFor(0.4);
        if (c.trigger) {
            anim.SetTrigger(c.trigger);
            Frames(1);
        }
        Frames(1);
        ASSERT_EQ(anim.currentState(), c.from);
        anim.SetTrigger("destroy");
        Frames(1);
        for (const char* late : {"stop", "tip", "appear", "disAppear"}) anim.SetTrigger(late);
        RunFor(0.5);
        EXPECT_EQ(anim.currentState(), "destroy") << c.from;
        EXPECT_EQ(events.calls["SetAnimationDestroyingFinished"], 1) << c.from;
        EXPECT_EQ(picture->transform().localScale.x, 0) << c.from;
        // A trigger stays set until a transition uses it, so one left over here could push the
        // next case into the wrong state.
        for (const char* t : {"stop", "tip", "appear", "disAppear"}) anim.ResetTrigger(t);
    }
}

TEST_F(PieceClipsTest, LandingSquashIsQuickAndPackagesPulseWhileIdle) {
    RunFor(0.4);
    anim.SetTrigger("stop");
    Frames(1);
    // Lower and wider at the same time is what makes it a squash and not a mere shrinking.
    EXPECT_LT(picture->transform().localScale.y, 1);
    EXPECT_GT(picture->transform().localScale.x, 1);
    RunFor(0.2);
    EXPECT_EQ(anim.currentState(), "idle");
    anim.SetBool("package_idle", true);
    RunFor(0.6);
    EXPECT_EQ(anim.currentState(), "package_idle");
    // Samples the pulse at one moment, 0.6 s after the flag is set, so a new length or curve for
    // the clip may call for another wait.
    EXPECT_GT(picture->transform().localScale.x, 1.02f);
}

class EffectClipsTest : public EngineTest {
protected:
    GameObject* effect = GameObject::Create("ItemExpl");
    Events& events = effect->AddComponent<Events>();
    std::vector<GameObject*> bursts;
    // Builds six bursts, colours 0 to 5, with names taken from clips::BurstChild so that the test
    // does not repeat the naming. The animator is added last, once all the children exist.
    EffectClipsTest() {
        events.Listen("SetAnimationDestroyingFinished");
        for (int colour = 0; colour < 6; ++colour) {
            bursts.push_back(GameObject::Create(clips::BurstChild(colour), effect));
            bursts.back()->AddComponent<SpriteRenderer>();
        }
        effect->AddComponent<Animator>(clips::Controller("Prefabs/Effects/ItemExpl"));
    }
    // Which bursts are switched on, indexed by colour: with colour 4 playing, just element 4 is
    // true.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (GameObject* b : bursts) out.push_back(b->activeSelf());
        return out;
    }
};

TEST_F(EffectClipsTest, ColourPicksItsBurstWhichReportsItsEndAndStopPutsItAway) {
    Frames(1);
    Animator& anim = *effect->GetComponent<Animator>();
    EXPECT_EQ(anim.currentState(), "idle");  // a fresh effect in the pool shows nothing
    EXPECT_EQ(Shown(), std::vector<bool>(6, false));
    // Both colours run on the same effect, as when the pool hands it out again, so the second pass
    // also shows that nothing of colour 4 is left on.
    for (int colour : {4, 0}) {
        events.calls.clear();
        anim.SetInteger("color", colour);
        Frames(2);
        std::vector<bool> expected(6, false);
        expected[size_t(colour)] = true;
        EXPECT_EQ(Shown(), expected) << colour;
        RunFor(0.5);
        EXPECT_EQ(events.calls["SetAnimationDestroyingFinished"], 1) << colour;
        anim.SetTrigger("stop");  // the pool takes it back a second after use
        // 10 is none of the six colours. The old colour must not stay set, or the idle state could
        // start the same burst again.
        anim.SetInteger("color", 10);
        Frames(1);
        EXPECT_EQ(anim.currentState(), "idle");
        EXPECT_EQ(Shown(), std::vector<bool>(6, false));
    }
}

class WindowClipsTest : public EngineTest {
protected:
    GameObject* Window(const std::string& name) {
        GameObject* w = GameObject::Create(name);
        GameObject::Create("Image", w);
        w->AddComponent<Events>().Listen("OnFinished");
        w->SetActive(false);  // windows exist closed from the start
        // Called while the window is closed, so the clip starts with the later SetActive(true) and
        // not here.
        clips::AnimateWindow(*w);
        return w;
    }
    // Reading a name that was not called yet adds it with 0, so this also works before the first
    // event.
    static int Finished(GameObject* w) { return w->GetComponent<Events>()->calls["OnFinished"]; }
};

TEST_F(WindowClipsTest, EachWindowPlaysItsClipWhenOpenedAlsoDuringAPause) {
    struct Case {
        const char* name;
        double finishedBy;
        float panelScale;  // of the window's "Image" once the clip has run
    };
    const Case cases[] = {
        {"MenuPlay", 0.4, 1},   {"Settings", 0.4, 1},      {"PrePlay", 2.0, 0},  // shrinks away
        {"gratzWord2", 1.4, 1}, {"NoMoreMatches", 1.8, 1}, {"CompleteLabel", 1.8, 1},
    };
    // With the time scale at 0, a clip driven by scaled time would stand still and never report
    // its end.
    Time::SetTimeScale(0);  // "Settings" opens over the paused game
    for (const Case& c : cases) {
        GameObject* w = Window(c.name);
        w->SetActive(true);
        Animation& anim = *w->GetComponent<Animation>();
        // The clip is called "appear" on each of these windows, but its content depends on the
        // window's name: PrePlay ends with its panel at scale 0, the others at 1.
        EXPECT_TRUE(anim.IsPlaying("appear")) << c.name;
        RunFor(c.finishedBy);
        EXPECT_EQ(Finished(w), 1) << c.name;
        EXPECT_FLOAT_EQ(w->FindChild("Image")->transform().localScale.x, c.panelScale) << c.name;
        w->SetActive(false);
        w->SetActive(true);  // opening again plays again
        RunFor(c.finishedBy);
        // The count is not cleared between the two openings, so 2 means one report for each.
        EXPECT_EQ(Finished(w), 2) << c.name;
    }
}

TEST_F(WindowClipsTest, ContinueOfferWaitsForThePlayerBeforeItsBannerRunsOut) {
    GameObject* offer = Window("PreFailed");
    Animation& anim = *offer->GetComponent<Animation>();
    // Holds the clip where it is by setting its speed to 0 as soon as the event arrives; the time
    // already played is kept.
    offer->GetComponent<Events>()->Listen("WaitForGiveUp", [&] { anim["bannerFailed"]->speed = 0; });
    offer->SetActive(true);
    EXPECT_TRUE(anim.IsPlaying("bannerFailed"));
    EXPECT_FALSE(anim["appear"]);  // the window pop would end the level at once
    RunFor(5);
    // The clip may last 1.5 s at most, so after 5 s a missing OnFinished proves that it is being
    // held.
    EXPECT_EQ(Finished(offer), 0);
    EXPECT_FLOAT_EQ(offer->transform().localPosition.x, 0);  // in view while it waits
    anim["bannerFailed"]->speed = 1;                         // bought or given up
    RunFor(1);
    EXPECT_EQ(Finished(offer), 1);
}

}  // namespace
}  // namespace tessera
