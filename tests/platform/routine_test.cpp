/*
 * Runs coroutines on behaviours and compares a written record with the exact order expected. A
 * routine body calls Note, which adds a label and the frame number to the fixture's log; journals
 * add their updates to the same log, so the order between the two can be checked as well.
 * StartCoroutine runs a body up to its first wait, and Frames or RunFor then moves the engine on.
 */
#include "platform/routine.h"

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/game_object.h"

namespace tessera {
namespace {

using testing::EngineTest;

// A behaviour that writes what happens to it into a shared journal.
struct Journal : Behaviour {
    std::vector<std::string>* log = nullptr;
    void Update() override {
        if (log) log->push_back("update");
    }
};

class RoutineTest : public EngineTest {
protected:
    std::vector<std::string> log;
    Journal& Make(const char* name = "o") {
        auto& j = GameObject::Create(name)->AddComponent<Journal>();
        j.log = &log;
        return j;
    }
    // A note of "b" made in frame 1 reads "b@1"; frame 0 is the time before the first frame has
    // run.
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(engine.time().frameCount)); }
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitInsideTheCaller) {
    Journal& j = Make();
    // A coroutine lambda keeps its captures in the closure object, not in the coroutine frame. The
    // closure therefore has a name and outlives the routine; a temporary lambda would leave the
    // captured this dangling after the first wait.
    auto body = [this]() -> Routine {
        Note("a");
        co_await NextFrame();
        Note("b");
    };
    j.StartCoroutine(body());
    EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
    log.clear();
    Frames(2);
    // Start and Update come first in frame 1, the routine resumes after Update.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "b@1", "update"}));
}

TEST_F(RoutineTest, AnEndedRoutineIsLetGoByItsOwner) {
    // A long-lived object starts thousands of routines in a long game; each must be gone once it
    // has ended, however it ended.
    Journal& j = Make();
    auto quick = []() -> Routine { co_return; };
    auto waits = []() -> Routine { co_await NextFrame(); };
    auto forever = []() -> Routine {
        for (;;) co_await NextFrame();
    };
    // Weak pointers watch the states without keeping them alive, so expired() tells whether
    // everyone else has let go.
    std::vector<std::weak_ptr<RoutineState>> ended;
    ended.push_back(j.StartCoroutine(quick()).state());
    ended.push_back(j.StartCoroutine(waits()).state());
    RoutineHandle stopped = j.StartCoroutine(forever());
    ended.push_back(stopped.state());
    Frames(2);
    j.StopCoroutine(stopped);
    stopped = {};
    Frames(1);  // the scheduler lets go of stopped routines at its next pass
    for (size_t i = 0; i < ended.size(); ++i) EXPECT_TRUE(ended[i].expired()) << "routine " << i;
}

TEST_F(RoutineTest, NestedRoutineRunsToItsFirstWaitAtOnceAndResumesItsWaiter) {
    Journal& j = Make();
    j.log = nullptr;
    auto child = [this]() -> Routine {
        Note("child-start");
        co_await WaitForSeconds(0.05f);
        Note("child-end");
    };
    auto parent = [&, this]() -> Routine {
        Note("parent-start");
        // This waits on a routine started on another behaviour, while the later wait takes the
        // child directly, without StartCoroutine; both must hold the parent until the child ends.
        co_await j.StartCoroutine(child());
        Note("parent-after");
        co_await child();
        Note("parent-end");
    };
    struct Quiet : Behaviour {};
    auto& q = GameObject::Create("q")->AddComponent<Quiet>();
    q.StartCoroutine(parent());
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start@0", "child-start@0"}));
    // The second child starts in frame 3 and needs another three frames for its 0.05 s, so it ends
    // in frame 6.
    RunFor(0.2);
    // 0.05 s at 1/60 s a frame ends in frame 3; the parent goes on in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start@0", "child-start@0", "child-end@3", "parent-after@3",
                                              "child-start@3", "child-end@6", "parent-end@6"}));
}

TEST_F(RoutineTest, WaitsEndAtTheDocumentedPoints) {
    Journal& j = Make();
    j.log = nullptr;
    bool flag = false;
    auto seconds = [this]() -> Routine {
        // Shorter than a frame, yet it still waits for frame 1. The 0.1 s after it count from
        // there: six frames of 1/60 s, ending in frame 7.
        co_await WaitForSeconds(0.00001f);
        Note("tiny");
        co_await WaitForSeconds(0.1f);
        Note("tenth");
    };
    auto fixed = [this]() -> Routine {
        co_await WaitForFixedUpdate();
        Note("fixed1");
        co_await WaitForFixedUpdate();
        Note("fixed2");
    };
    auto end = [this]() -> Routine {
        co_await WaitForEndOfFrame();
        Note("end");
    };
    auto until = [this, &flag]() -> Routine {
        // A condition that already holds does not suspend, so the note is made in frame 0, inside
        // StartCoroutine.
        co_await WaitUntil([&] { return true; });
        Note("until-at-once");
        co_await WaitUntil([&] { return flag; });
        Note("until");
    };
    j.StartCoroutine(seconds());
    j.StartCoroutine(fixed());
    j.StartCoroutine(end());
    j.StartCoroutine(until());
    EXPECT_EQ(log, (std::vector<std::string>{"until-at-once@0"}));
    Frames(1);  // frame 1: 1/60 s, no fixed step yet (0.0167 < 0.02)
    Frames(1);  // frame 2: the first fixed step
    // Set between frames 2 and 3, so the condition is first seen true in frame 3. By then 0.05 s
    // have passed, which also covers the second fixed step at 0.04 s.
    flag = true;
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"until-at-once@0", "tiny@1", "end@1", "fixed1@2", "fixed2@3",
                                              "until@3", "tenth@7"}));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsAndFixedSteps) {
    Journal& j = Make();
    j.log = nullptr;
    auto body = [this]() -> Routine {
        co_await WaitForSeconds(0.1f);
        Note("seconds");
    };
    auto fixed = [this]() -> Routine {
        co_await WaitForFixedUpdate();
        Note("fixed");
    };
    auto frame = [this]() -> Routine {
        co_await NextFrame();
        Note("frame");
    };
    j.StartCoroutine(body());
    j.StartCoroutine(fixed());
    j.StartCoroutine(frame());
    Time::SetTimeScale(0);
    RunFor(1.0);
    // Scaled time stands still for the whole second, so only the wait for the next frame, which
    // needs no time to pass, has ended.
    EXPECT_EQ(log, (std::vector<std::string>{"frame@1"}));
    EXPECT_EQ(engine.time().fixedStepCount, 0u);
    Time::SetTimeScale(1);
    RunFor(0.2);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(RoutineTest, StopsOnDestroyDeactivateAndRequest) {
    struct Probe {
        int* steps;
        ~Probe() { ++*steps; }  // counts frames destroyed, so a leak or double destroy shows
    };
    int resumed = 0, destroyedFrames = 0;
    auto loop = [&]() -> Routine {
        // Lives in the coroutine frame. The loop never ends by itself, so the destructor runs only
        // when the frame is destroyed from outside.
        Probe probe{&destroyedFrames};
        for (;;) {
            co_await NextFrame();
            ++resumed;
        }
    };
    Journal& a = Make("a");
    Journal& b = Make("b");
    Journal& c = Make("c");
    a.log = b.log = c.log = nullptr;
    struct Quiet : Behaviour {};
    auto& qa = a.gameObject().AddComponent<Quiet>();
    auto& qb = b.gameObject().AddComponent<Quiet>();
    auto& qc = c.gameObject().AddComponent<Quiet>();
    qa.StartCoroutine(loop());
    qb.StartCoroutine(loop());
    RoutineHandle h = qc.StartCoroutine(loop());
    Frames(1);
    EXPECT_EQ(resumed, 3);
    GameObject::Destroy(&a.gameObject());
    b.gameObject().SetActive(false);
    qc.StopCoroutine(h);
    EXPECT_FALSE(h.running());
    Frames(3);
    EXPECT_EQ(resumed, 3);
    EXPECT_EQ(destroyedFrames, 3);
    // Reactivation does not bring routines back.
    b.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(resumed, 3);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    struct Self : Behaviour {
        int after = 0;
        Routine Body() {
            // The behaviour already knows the routine during its first run, so this stops it too,
            // and the handle is no longer running when StartCoroutine returns.
            StopAllCoroutines();
            ++after;  // still runs: the frame is on the stack
            co_await NextFrame();
            ++after;
        }
    };
    auto& s = GameObject::Create("s")->AddComponent<Self>();
    RoutineHandle h = s.StartCoroutine(s.Body());
    EXPECT_FALSE(h.running());
    Frames(2);
    EXPECT_EQ(s.after, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    Journal& j = Make();
    j.gameObject().SetActive(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    RoutineHandle h = j.StartCoroutine(body());
    // Calling body() only makes the routine; its code waits for StartCoroutine, which refuses
    // here, so not even the part before a first wait runs.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(h.running());
}

}  // namespace
}  // namespace tessera
