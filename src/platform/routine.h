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

namespace tessera {

class Behaviour;
struct TimeState;

enum class WaitKind { None, Seconds, NextFrame, FixedStep, EndOfFrame, Until, While, Routine };

/// Book-keeping of one started routine, shared by the scheduler, its owner and any handle.
struct RoutineState {
    enum class Status { Created, Running, Waiting, Finished, Stopped };
    std::coroutine_handle<> handle;
    Behaviour* owner = nullptr;
    Status status = Status::Created;
    bool stopRequested = false;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> awaited;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    uint64_t setPass = 0, setFrame = 0, setFixedStep = 0;
    size_t slot = 0;  ///< its place in the scheduler's list while listed there

    bool ended() const { return status == Status::Finished || status == Status::Stopped; }
};

/// The return type of a routine body. Move-only; hand it to StartCoroutine or co_await it.
class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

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

using RoutineHandleType = std::coroutine_handle<Routine::promise_type>;

/// A started routine: tests whether it still runs, can be stopped, and can be awaited.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const { return state_ && !state_->ended(); }
    explicit operator bool() const { return running(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return !running(); }
    bool await_suspend(RoutineHandleType h);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

struct Routine::Awaiter {
    Routine routine;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(RoutineHandleType h);
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandleType h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandleType h) const;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandleType h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandleType h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(RoutineHandleType h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return !condition(); }
    void await_suspend(RoutineHandleType h);
    void await_resume() const noexcept {}
};

/// Runs routines. The engine calls RunPass at three points of every frame; everything else goes
/// through Behaviour::StartCoroutine and its stops.
class RoutineScheduler {
public:
    enum class Pass { FixedStep, Frame, EndOfFrame };

    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll(Behaviour& owner);
    void RunPass(Pass pass);

    void BeginWait(RoutineState& state, WaitKind kind);
    size_t activeCount() const { return active_.size(); }
    /// The routines started and not yet cleared away, in the order they were started.
    const std::vector<std::shared_ptr<RoutineState>>& active() const { return active_; }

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
