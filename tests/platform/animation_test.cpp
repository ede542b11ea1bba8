/*
 * Runs the animation component inside the engine's frames, with clips that are built in code and
 * added under a name. Play starts a clip by that name, or the default clip starts when the object
 * is switched on; from then on each frame advances it and fires its events on the same object. A
 * journal component there records which events arrived. A clip's speed and the component's choice
 * of clock both decide how fast it moves, and both can be changed during play.
 */
#include "platform/animation.h"

#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace tessera {
namespace {

using testing::EngineTest;

struct Journal : Behaviour {
    std::vector<std::string> calls;
    // Exposes a function under the event's name, which is how a clip finds it; the extra action
    // lets a test react from inside the event.
    void Listen(const std::string& name, std::function<void()> also = {}) {
        Expose(name, [this, name, also] {
            calls.push_back(name);
            if (also) also();
        });
    }
};

class AnimationTest : public EngineTest {
protected:
    GameObject* field = GameObject::Create("GameField");
    Journal& journal = field->AddComponent<Journal>();
    Animation& anim = field->AddComponent<Animation>();
};

// The field's entry slide is built in code when a level starts: from 15 units to the right it
// overshoots a little, settles, and tells the level it may begin.
TEST_F(AnimationTest, PlaysAClipBuiltAtRunTimeAndFiresItsEndEventOnce) {
    journal.Listen("EndAnimGamField");
    // The resting place is not the origin, so the curves' values must be taken as positions and
    // not as offsets.
    const Vec3 pos{-2.9f, 3.4f, 0};
    auto clip = std::make_shared<AnimationClip>("appear");
    clip->SetCurve("", AnimatedProperty::LocalPositionX,
                   {{0, pos.x + 15}, {0.7f, pos.x - 0.2f}, {0.8f, pos.x}})
        .SetCurve("", AnimatedProperty::LocalPositionY, {{0, pos.y + 1}, {1.0f, pos.y + 1}})
        .AddEvent(1.0f, "EndAnimGamField");
    anim.AddClip(clip, "appear");
    ASSERT_TRUE(anim.Play("appear"));
    EXPECT_TRUE(anim.IsPlaying());
    EXPECT_TRUE(anim.IsPlaying("appear"));
    RunFor(0.7);
    // A frame need not land exactly on the key at 0.7 s, hence the wide tolerance; at the end of
    // the clip the position has to be exact.
    EXPECT_NEAR(field->transform().localPosition.x, pos.x - 0.2f, 0.05f);
    EXPECT_TRUE(journal.calls.empty());
    RunFor(0.3);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"EndAnimGamField"}));
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_FLOAT_EQ(field->transform().localPosition.x, pos.x);
    EXPECT_FLOAT_EQ(field->transform().localPosition.y, pos.y + 1);
    RunFor(1);
    EXPECT_EQ(journal.calls.size(), 1u);
}

// The continue offer's countdown pauses itself from an event and waits for the player.
TEST_F(AnimationTest, AClipPausedByItsOwnEventWaitsAtSpeedZeroAndPlaysOnAtSpeedOne) {
    auto banner = std::make_shared<AnimationClip>("bannerFailed");
    banner->SetCurve("", AnimatedProperty::LocalScaleX, {{0, 0}, {0.3f, 1}})
        .AddEvent(0.35f, "WaitForGiveUp")
        .AddEvent(0.8f, "OnFinished");
    // The handler changes the state of the clip that is calling it, so the speed must take effect
    // at 0.35 and hold there.
    journal.Listen("WaitForGiveUp", [this] { anim["bannerFailed"]->speed = 0; });
    journal.Listen("OnFinished");
    anim.AddClip(banner, "bannerFailed");
    anim.defaultClip = "bannerFailed";
    // The component was already active when it got its default clip, so the object is switched off
    // and on to trigger the start.
    field->SetActive(false);
    field->SetActive(true);  // opening the window starts its default clip
    RunFor(3);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"WaitForGiveUp"}));
    // Paused still counts as playing; otherwise a waiting window would look finished.
    EXPECT_TRUE(anim.IsPlaying());
    anim["bannerFailed"]->speed = 1;
    // From 0.35 to the last event at 0.8 is 0.45 s, just inside this half second.
    RunFor(0.5);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"WaitForGiveUp", "OnFinished"}));
    EXPECT_FALSE(anim.IsPlaying());
}

TEST_F(AnimationTest, PlayingAnotherClipStopsTheFirstAndUnknownNamesAreRefused) {
    auto spin = std::make_shared<AnimationClip>("BrickRotate", true);
    spin->SetCurve("", AnimatedProperty::LocalRotation, {{0, 0, Ease::Linear}, {0.5f, 360, Ease::Linear}});
    auto grow = std::make_shared<AnimationClip>("grow");
    grow->SetCurve("", AnimatedProperty::LocalScaleX, {{0, 1, Ease::Linear}, {1, 2, Ease::Linear}});
    anim.AddClip(spin, "BrickRotate");
    anim.AddClip(grow, "grow");
    EXPECT_FALSE(anim.Play("nothing"));
    EXPECT_FALSE(anim.IsPlaying());
    anim.Play("BrickRotate");
    RunFor(2);  // looping: still playing
    EXPECT_TRUE(anim.IsPlaying("BrickRotate"));
    anim.Play("grow");
    // Read after the switch: from here on the rotation must not change, as only one clip may drive
    // the object.
    float heldRotation = field->transform().localRotation;
    RunFor(0.5);
    EXPECT_FLOAT_EQ(field->transform().localRotation, heldRotation);
    EXPECT_NEAR(field->transform().localScale.x, 1.5f, 0.02f);
    EXPECT_FALSE(anim.IsPlaying("BrickRotate"));
}

TEST_F(AnimationTest, TimeScaleZeroHoldsItUnlessItRunsOnUnscaledTime) {
    auto grow = std::make_shared<AnimationClip>("grow");
    grow->SetCurve("", AnimatedProperty::LocalScaleX, {{0, 1, Ease::Linear}, {1, 2, Ease::Linear}});
    anim.AddClip(grow, "grow");
    anim.Play("grow");
    Time::SetTimeScale(0);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(field->transform().localScale.x, 1);
    anim.useUnscaledTime = true;
    // The clock is switched in the middle of the clip. Only this half second counts, giving 1.5;
    // the held one is not made up, which would give 2.
    RunFor(0.5);
    EXPECT_NEAR(field->transform().localScale.x, 1.5f, 0.02f);
}

}  // namespace
}  // namespace tessera
