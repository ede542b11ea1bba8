#pragma once
// Stepped routines: multi-step behaviour written as C++20 coroutines that the engine resumes
// between frames or fixed steps.
//
//   Routine Blink() {
//       sprite.enabled = false;
//       co_await WaitForSeconds(0.2f);
//       sprite.enabled = true;
//   }
//   StartCoroutine(Blink());   // runs at once up to the first wait, inside the caller
//
// When each wait ends:
// - WaitForSeconds(s): in the first frame, after Update, whose scaled time reaches the end of the
//   wait (so any positive wait lasts at least one frame). With time scale 0 it never ends.
// - NextFrame(): in the next frame, after Update.
// - WaitForFixedUpdate(): after the next fixed step (none run while the time scale is 0).
// - WaitForEndOfFrame(): after this frame's drawing (the next frame's, when already there).
// - WaitUntil(f) / WaitWhile(f): at once when already true (false), else checked each frame after
//   Update.
// - co_await StartCoroutine(r), co_await r, co_await handle: when that routine ends. A nested
//   routine that ends normally resumes its waiter at once; one that is stopped, at the next point
//   where routines are resumed.
// A routine of a destroyed or deactivated object is stopped and never resumed; stopping destroys its
// frame (locals are destroyed) the moment it is not running.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/object_id.h"

namespace tessera {

class Behaviour;
struct TimeState;

/// What a waiting routine waits for, which decides the frame pass that can end the wait.
enum class WaitKind { None, Seconds, NextFrame, FixedStep, EndOfFrame, Until, While, Routine };

/// Book-keeping of one started routine, shared by the scheduler, its owner and any handle.
struct RoutineState {
    /// Made, running now, waiting, run to its end, or stopped before it.
    enum class Status { Created, Running, Waiting, Finished, Stopped };
    /// The coroutine's frame; null once it has ended and been destroyed.
    std::coroutine_handle<> handle;
    /// The behaviour that started it; its object's removal or deactivation stops the routine.
    Behaviour* owner = nullptr;
    /// The owner's object, by id: a check can ask whether it still lives without reaching through
    /// `owner`, which dangles once the object is freed.
    ObjectId ownerObject;
    /// Where the routine is in its life.
    Status status = Status::Created;
    /// Stop was asked while it ran: it ends at its next wait, since its frame is on the stack.
    bool stopRequested = false;
    /// What its current wait waits for.
    WaitKind wait = WaitKind::None;
    /// WaitForSeconds: the scaled time at which the wait ends.
    double resumeAt = 0;
    /// WaitUntil and WaitWhile: the condition tested each frame.
    std::function<bool()> predicate;
    /// A nested routine it waits for the end of.
    std::shared_ptr<RoutineState> awaited;
    /// Routines waiting for this one's end, resumed when it ends.
    std::vector<std::weak_ptr<RoutineState>> waiters;
    /// The pass, frame and fixed step its wait began in: a wait never ends in the one it began in.
    uint64_t setPass = 0, setFrame = 0, setFixedStep = 0;
    size_t slot = 0;  ///< its place in the scheduler's list while listed there

    /// Finished or stopped: it will never run again.
    bool ended() const { return status == Status::Finished || status == Status::Stopped; }
};

/// The return type of a routine body. Move-only; hand it to StartCoroutine or co_await it.
class Routine {
public:
    /// What the compiler keeps in every routine's frame: the state the scheduler and handles share.
    struct promise_type {
        /// Made with the routine, before its body runs.
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    /// Takes over `other`'s body, which then holds none.
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    /// Awaiting a routine runs it as a nested routine of the same behaviour and waits for its end.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }
    std::coroutine_handle<promise_type> handle_;
    friend class RoutineScheduler;
};

/// The coroutine handle the waits are handed when a routine suspends on them.
using RoutineHandleType = std::coroutine_handle<Routine::promise_type>;

/// A started routine: tests whether it still runs, can be stopped, and can be awaited.
class RoutineHandle {
public:
    RoutineHandle() = default;
    /// A handle to the routine `s` is the state of.
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    /// Started and not yet finished or stopped.
    bool running() const { return state_ && !state_->ended(); }
    explicit operator bool() const { return running(); }
    /// The shared book-keeping, for the scheduler and tests.
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return !running(); }
    bool await_suspend(RoutineHandleType h);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

/// Starts the awaited routine as the awaiting one's nested routine and waits for its end.
struct Routine::Awaiter {
    /// The routine to run, until it is started.
    Routine routine;
    /// The nested routine once started.
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(RoutineHandleType h);
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled time, ending in the first frame that reaches them, after Update.
struct WaitForSeconds {
    /// Scaled seconds; any positive wait lasts at least one frame.
    float seconds;
    /// A wait of `s` scaled seconds.
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandleType h) const;
    void await_resume() const noexcept {}
};

/// Waits until the next frame, after its Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandleType h) const;
    void await_resume() const noexcept {}
};

/// Waits until after the next fixed step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandleType h) const;
    void await_resume() const noexcept {}
};

/// Waits until this frame has been drawn.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandleType h) const;
    void await_resume() const noexcept {}
};

/// Waits until `condition` holds, testing it once a frame after Update.
struct WaitUntil {
    /// Tested at once, then once a frame.
    std::function<bool()> condition;
    /// A wait until `c` holds.
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(RoutineHandleType h);
    void await_resume() const noexcept {}
};

/// Waits as long as `condition` holds, testing it once a frame after Update.
struct WaitWhile {
    /// Tested at once, then once a frame.
    std::function<bool()> condition;
    /// A wait while `c` holds.
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return !condition(); }
    void await_suspend(RoutineHandleType h);
    void await_resume() const noexcept {}
};

/// Runs routines. The engine calls RunPass at three points of every frame; everything else goes
/// through Behaviour::StartCoroutine and its stops.
class RoutineScheduler {
public:
    /// Where in a frame routines are resumed: after each fixed step, after Update, after drawing.
    enum class Pass { FixedStep, Frame, EndOfFrame };

    /// A scheduler on the engine's clocks, which decide when timed waits end.
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();

    /// Lists `routine` under `owner` and runs it at once up to its first wait.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    /// Stops one routine; a running one ends at its next wait. It is never resumed.
    void Stop(const std::shared_ptr<RoutineState>& state);
    /// Stops every routine `owner` started, as its object's removal or deactivation does.
    void StopAll(Behaviour& owner);
    /// Resumes every routine whose wait ends at `pass`, in the order they were started.
    void RunPass(Pass pass);

    /// Records that `state` now waits for `kind`, from this pass on; the waits call it as they suspend.
    void BeginWait(RoutineState& state, WaitKind kind);
    /// Routines listed, finished or not, for tests and the sim's checks.
    size_t activeCount() const { return active_.size(); }
    /// The routines started and not yet cleared away, in the order they were started.
    const std::vector<std::shared_ptr<RoutineState>>& active() const { return active_; }

    /// The running engine's scheduler, which the waits report to.
    static RoutineScheduler& Current();

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state, RoutineState::Status status);
    /// The passes that can end a wait of this kind, a bit per Pass.
    static uint8_t PassesEnding(WaitKind kind);
    bool Eligible(const RoutineState& state, Pass pass) const;

    const TimeState& time_;
    std::vector<std::shared_ptr<RoutineState>> active_;
    /// Beside each listed routine, the passes that may end its wait (a bit per Pass), so a pass
    /// looks only at the routines that wait for it. Set whenever a wait begins; a routine that is
    /// not waiting any more is told apart by its status.
    std::vector<uint8_t> waitsOn_;
    bool someEnded_ = false;  ///< a routine ended since the list was last closed up
    uint64_t pass_ = 1;
};

}  // namespace tessera
