#include "platform/routine.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace tessera {

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), {}}; }

RoutineScheduler& RoutineScheduler::Current() { return Engine::Get().routines(); }

namespace {
RoutineState& StateOf(RoutineHandleType h) { return *h.promise().state; }
}  // namespace

bool Routine::Awaiter::await_suspend(RoutineHandleType h) {
    RoutineState& parent = StateOf(h);
    started = RoutineScheduler::Current().Start(*parent.owner, std::move(routine));
    return started.await_suspend(h);
}

bool RoutineHandle::await_suspend(RoutineHandleType h) {
    if (!running()) return false;
    RoutineState& waiter = StateOf(h);
    waiter.awaited = state_;
    state_->waiters.push_back(h.promise().state);
    RoutineScheduler::Current().BeginWait(waiter, WaitKind::Routine);
    return true;
}

void WaitForSeconds::await_suspend(RoutineHandleType h) const {
    RoutineState& s = StateOf(h);
    RoutineScheduler::Current().BeginWait(s, WaitKind::Seconds);
    s.resumeAt = Engine::Get().time().time + double(seconds);
}

void NextFrame::await_suspend(RoutineHandleType h) const {
    RoutineScheduler::Current().BeginWait(StateOf(h), WaitKind::NextFrame);
}

void WaitForFixedUpdate::await_suspend(RoutineHandleType h) const {
    RoutineScheduler::Current().BeginWait(StateOf(h), WaitKind::FixedStep);
}

void WaitForEndOfFrame::await_suspend(RoutineHandleType h) const {
    RoutineScheduler::Current().BeginWait(StateOf(h), WaitKind::EndOfFrame);
}

void WaitUntil::await_suspend(RoutineHandleType h) {
    RoutineState& s = StateOf(h);
    RoutineScheduler::Current().BeginWait(s, WaitKind::Until);
    s.predicate = std::move(condition);
}

void WaitWhile::await_suspend(RoutineHandleType h) {
    RoutineState& s = StateOf(h);
    RoutineScheduler::Current().BeginWait(s, WaitKind::While);
    s.predicate = std::move(condition);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : active_)
        if (state->handle) state->handle.destroy();
}

void RoutineScheduler::BeginWait(RoutineState& state, WaitKind kind) {
    if (state.slot < active_.size() && active_[state.slot].get() == &state) waitsOn_[state.slot] = PassesEnding(kind);
    state.status = RoutineState::Status::Waiting;
    state.wait = kind;
    state.setPass = pass_;
    state.setFrame = time_.frameCount;
    state.setFixedStep = time_.fixedStepCount;
    if (kind != WaitKind::Routine) state.awaited.reset();
    if (kind != WaitKind::Until && kind != WaitKind::While) state.predicate = nullptr;
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    RoutineHandleType h = routine.release();
    if (!h) return {};
    std::shared_ptr<RoutineState> state = h.promise().state;
    state->handle = h;
    state->owner = &owner;
    state->ownerObject = owner.gameObject().id();
    // A routine cannot outlive its object's activity: starting one on an inactive object is refused,
    // as is starting one on an object already marked for removal.
    if (!owner.gameObject().activeInHierarchy() || owner.gameObject().destroyed()) {
        Finish(state, RoutineState::Status::Stopped);
        return RoutineHandle(state);
    }
    state->slot = active_.size();
    active_.push_back(state);
    waitsOn_.push_back(0);
    owner.routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    state->status = RoutineState::Status::Running;
    state->handle.resume();
    if (state->handle.done())
        Finish(state, RoutineState::Status::Finished);
    else if (state->stopRequested)
        Finish(state, RoutineState::Status::Stopped);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state, RoutineState::Status status) {
    if (state->handle) {
        std::coroutine_handle<> h = std::exchange(state->handle, {});
        state->status = status;
        h.destroy();
    }
    state->status = status;
    state->predicate = nullptr;
    state->awaited.reset();
    someEnded_ = true;
    // The owner lists its routines only to stop them; one that has ended leaves the list, or a
    // long-lived owner would keep every routine it ever started.
    if (state->owner) std::erase(state->owner->routines_, state);
    if (status != RoutineState::Status::Finished) return;
    // A nested routine that ran to its end hands control straight back to whoever awaited it, in the
    // same frame, as if the two were one routine.
    auto waiters = std::move(state->waiters);
    for (auto& weak : waiters) {
        auto waiter = weak.lock();
        if (waiter && waiter->status == RoutineState::Status::Waiting && waiter->wait == WaitKind::Routine &&
            waiter->awaited == state && !waiter->owner->gameObject().destroyed())
            Resume(waiter);
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->ended()) return;
    if (state->status == RoutineState::Status::Running) {
        state->stopRequested = true;  // ends at its next wait; its frame is on the stack right now
        return;
    }
    Finish(state, RoutineState::Status::Stopped);
}

void RoutineScheduler::StopAll(Behaviour& owner) {
    auto routines = std::move(owner.routines_);
    owner.routines_.clear();
    for (auto& state : routines) Stop(state);
    // Routines that are running right now stay listed until they reach their wait.
    for (auto& state : routines)
        if (!state->ended()) owner.routines_.push_back(state);
}

namespace {
constexpr uint8_t Bit(RoutineScheduler::Pass pass) { return uint8_t(1u << unsigned(pass)); }
}  // namespace

uint8_t RoutineScheduler::PassesEnding(WaitKind kind) {
    switch (kind) {
        case WaitKind::Seconds:
        case WaitKind::NextFrame:
        case WaitKind::Until:
        case WaitKind::While: return Bit(Pass::Frame);
        case WaitKind::FixedStep: return Bit(Pass::FixedStep);
        case WaitKind::EndOfFrame: return Bit(Pass::EndOfFrame);
        case WaitKind::Routine: return Bit(Pass::Frame) | Bit(Pass::FixedStep) | Bit(Pass::EndOfFrame);
        case WaitKind::None: return 0;
    }
    return 0;
}

bool RoutineScheduler::Eligible(const RoutineState& s, Pass pass) const {
    switch (s.wait) {
        case WaitKind::Seconds:
            // Waits are written in float seconds; a hair of slack keeps "0.05 s" at three 1/60 s frames.
            return pass == Pass::Frame && pass_ > s.setPass && time_.time + 1e-6 >= s.resumeAt;
        case WaitKind::NextFrame:
            return pass == Pass::Frame && time_.frameCount > s.setFrame;
        case WaitKind::FixedStep:
            return pass == Pass::FixedStep && time_.fixedStepCount > s.setFixedStep;
        case WaitKind::EndOfFrame:
            return pass == Pass::EndOfFrame && pass_ > s.setPass;
        case WaitKind::Until:
            return pass == Pass::Frame && pass_ > s.setPass && s.predicate();
        case WaitKind::While:
            return pass == Pass::Frame && pass_ > s.setPass && !s.predicate();
        case WaitKind::Routine:
            return !s.awaited || s.awaited->ended();
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::RunPass(Pass pass) {
    ++pass_;
    // Routines started during the pass are appended and looked at too; their waits were set in this
    // pass, so only a nested routine that already ended can let them go on.
    const uint8_t bit = Bit(pass);
    for (size_t i = 0; i < active_.size(); ++i) {
        if (!(waitsOn_[i] & bit)) continue;
        RoutineState& state = *active_[i];
        if (state.status != RoutineState::Status::Waiting) continue;
        if (state.owner->gameObject().destroyed()) continue;
        // Held here: resuming may start routines and move the list.
        if (Eligible(state, pass)) Resume(std::shared_ptr<RoutineState>(active_[i]));
    }
    // Ended routines leave; the others close up, keeping their order and their wait bits.
    if (!someEnded_) return;
    someEnded_ = false;
    size_t kept = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        if (active_[i]->ended()) continue;
        if (kept != i) {
            active_[kept] = std::move(active_[i]);
            waitsOn_[kept] = waitsOn_[i];
        }
        active_[kept]->slot = kept;
        ++kept;
    }
    active_.resize(kept);
    waitsOn_.resize(kept);
}

}  // namespace tessera
