/*
 * Builds state machines out of named clips and runs one of them on each animated object. While a
 * controller is built, state and parameter names become indices, so states must be added before
 * the transitions that name them, and a parameter exists only once a condition has used it. Each
 * animator keeps its own parameter values, in the controller's parameter order, and a single
 * playback. A frame takes at most one transition and then advances the clip. An animator with
 * nothing left to do leaves the animation pass, and a changed parameter or a newly entered state
 * brings it back.
 */
#include "platform/animator.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace tessera {

namespace {

const char* KindName(AnimatorController::ParameterKind kind) {
    switch (kind) {
        case AnimatorController::ParameterKind::Trigger:
            return "trigger";
        case AnimatorController::ParameterKind::Bool:
            return "bool";
        case AnimatorController::ParameterKind::Int:
            return "integer";
    }
    return "parameter";
}

// Every integer comparison maps to the one Int kind, so the same integer can be tested with
// "greater" in one transition and "equals" in another without tripping the two-kinds assert in
// DeclareParameter.
AnimatorController::ParameterKind KindOf(AnimatorCondition::Kind kind) {
    switch (kind) {
        case AnimatorCondition::Kind::Trigger:
            return AnimatorController::ParameterKind::Trigger;
        case AnimatorCondition::Kind::BoolIs:
            return AnimatorController::ParameterKind::Bool;
        default:
            return AnimatorController::ParameterKind::Int;
    }
}

}  // namespace

AnimatorController& AnimatorController::AddState(std::string name, ClipPtr clip, float speed) {
    TESSERA_ASSERT(FindState(name) < 0, "two animator states share a name");
    states_.push_back({std::move(name), std::move(clip), speed});
    // Grows in step with states_, so a state's index also picks its list of outgoing transitions.
    fromState_.emplace_back();
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    defaultState_ = StateIndex(name);
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      bool hasExitTime) {
    TESSERA_ASSERT(hasExitTime || !conditions.empty(),
                   "a transition without conditions would fire every frame");
    transitions_.push_back(
        {StateIndex(from), StateIndex(to), Resolve(std::move(conditions)), hasExitTime, false});
    // Stored as an index because transitions_ may reallocate as it grows. The list keeps the order
    // of adding, and TakeTransitions takes the first transition that holds, so earlier ones have
    // priority.
    fromState_[size_t(transitions_.back().from)].push_back(int(transitions_.size()) - 1);
    return *this;
}

// Without canTransitionToSelf, a condition that stays true, such as a bool, enters the state once;
// with it, the state would restart on each frame the condition holds.
AnimatorController& AnimatorController::AddAnyStateTransition(std::string_view to,
                                                              std::vector<AnimatorCondition> conditions,
                                                              bool canTransitionToSelf) {
    TESSERA_ASSERT(!conditions.empty(), "a transition without conditions would fire every frame");
    transitions_.push_back(
        {kAnyState, StateIndex(to), Resolve(std::move(conditions)), false, canTransitionToSelf});
    fromAny_.push_back(int(transitions_.size()) - 1);
    return *this;
}

// Call it after the transitions that use the parameter. SetController copies the defaults, so a
// change here does not reach animators that already hold the controller.
AnimatorController& AnimatorController::SetParameterDefault(std::string_view name, int value) {
    auto it = std::find_if(parameters_.begin(), parameters_.end(),
                           [&](const Parameter& p) { return p.name == name; });
    TESSERA_ASSERT(it != parameters_.end(), "a default for an animator parameter no transition uses");
    it->defaultValue = value;
    return *this;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

// Name and kind must both match: asking for a bool under a trigger's name gives -1.
int AnimatorController::FindParameter(std::string_view name, ParameterKind kind) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name && parameters_[i].kind == kind) return int(i);
    return -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
    int index = FindState(name);
    TESSERA_ASSERT(index >= 0, "an animator transition names a state that was never added");
    return index;
}

// The first use declares the parameter with default 0 and later uses share its index. Parameters
// are only appended, so the indices held by conditions stay valid.
int AnimatorController::DeclareParameter(const std::string& name, ParameterKind kind) {
    int index = FindParameter(name, kind);
    if (index >= 0) return index;
    TESSERA_ASSERT(std::none_of(parameters_.begin(), parameters_.end(),
                                [&](const Parameter& p) { return p.name == name; }),
                   "one animator parameter name is used with two kinds");
    parameters_.push_back({name, kind, 0});
    return int(parameters_.size()) - 1;
}

std::vector<AnimatorController::Condition> AnimatorController::Resolve(
    std::vector<AnimatorCondition> conditions) {
    std::vector<Condition> out;
    for (AnimatorCondition& c : conditions)
        out.push_back({c.kind, DeclareParameter(c.parameter, KindOf(c.kind)), c.value});
    return out;
}

void Animator::SetController(ControllerPtr controller) {
    controller_ = std::move(controller);
    values_.clear();
    if (controller_) {
        values_.reserve(controller_->parameters().size());
        for (const AnimatorController::Parameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    }
    // -1 means no state entered yet. An inactive animator stays that way until OnEnable, and
    // EngineAnimate and SkipToEnd enter the default state themselves when they find it.
    state_ = -1;
    idleState_ = -2;  // what was seen belongs to the old controller
    playback_.Stop();
    if (controller_ && isActiveAndEnabled()) Enter(controller_->defaultState());
}

// Becoming active again restarts the default state but keeps the parameter values, so a trigger
// set while the object was inactive is still pending.
void Animator::OnEnable() {
    if (controller_ && !controller_->states().empty()) Enter(controller_->defaultState());
}

// An unknown name is logged and otherwise harmless: the setters then change nothing and the
// getters return false or 0.
int Animator::ParameterIndex(std::string_view name, AnimatorController::ParameterKind kind) const {
    int index = controller_ ? controller_->FindParameter(name, kind) : -1;
    if (index < 0)
        Log("The animator of \"" + gameObject().name + "\" has no " + KindName(kind) + " \"" +
            std::string(name) + "\"");
    return index;
}

// The trigger stays set until a transition that tests it is taken or ResetTrigger clears it;
// setting it twice before then counts once.
void Animator::SetTrigger(std::string_view name) {
    int i = ParameterIndex(name, AnimatorController::ParameterKind::Trigger);
    if (i >= 0) SetValue(size_t(i), 1);
}

void Animator::ResetTrigger(std::string_view name) {
    int i = ParameterIndex(name, AnimatorController::ParameterKind::Trigger);
    if (i >= 0) SetValue(size_t(i), 0);
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = ParameterIndex(name, AnimatorController::ParameterKind::Bool);
    if (i >= 0) SetValue(size_t(i), value ? 1 : 0);
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorController::ParameterKind::Bool);
    return i >= 0 && values_[size_t(i)] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    int i = ParameterIndex(name, AnimatorController::ParameterKind::Int);
    if (i >= 0) SetValue(size_t(i), value);
}

int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorController::ParameterKind::Int);
    return i >= 0 ? values_[size_t(i)] : 0;
}

// Bypasses transitions and conditions and leaves pending triggers set. Naming the current state
// restarts its clip.
void Animator::Play(std::string_view state) {
    int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        Log("The animator of \"" + gameObject().name + "\" has no state \"" + std::string(state) + "\"");
        return;
    }
    Enter(index);
}

// The view points into the controller's own state name, so it must not outlive the controller.
std::string_view Animator::currentState() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states()[size_t(state_)].name;
}

void Animator::SetValue(size_t parameter, int value) {
    // Writing the same value every frame therefore does not wake an idle animator.
    if (values_[parameter] == value) return;
    values_[parameter] = value;
    parametersChanged_ = true;
    ReturnToPass(kAnimatePass);
}

void Animator::Enter(int state) {
    state_ = state;
    ReturnToPass(kAnimatePass);
    const AnimatorController::State& s = controller_->states()[size_t(state)];
    // Start also makes an Advance in progress stop, so a clip event may safely lead here. It
    // leaves the playback's speed alone, which is why the speed is set afterwards.
    playback_.Start(s.clip);
    playback_.speed = s.speed;
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
    // For a looping clip this passes from the end of its first loop onwards. With no conditions to
    // test, a transition with exit time fires as soon as the clip has finished.
    if (t.hasExitTime && !playback_.finishedOnce()) return false;
    for (const AnimatorController::Condition& c : t.conditions) {
        int v = values_[size_t(c.parameter)];
        bool ok = false;
        switch (c.kind) {
            case AnimatorCondition::Kind::Trigger:
                ok = v != 0;
                break;
            case AnimatorCondition::Kind::BoolIs:
            case AnimatorCondition::Kind::IntEquals:
                // SetBool stores 0 or 1, so bools compare like integers.
                ok = v == c.value;
                break;
            case AnimatorCondition::Kind::IntNotEquals:
                ok = v != c.value;
                break;
            case AnimatorCondition::Kind::IntGreater:
                ok = v > c.value;
                break;
            case AnimatorCondition::Kind::IntLess:
                ok = v < c.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::TakeTransitions() {
    if (Idle()) return;
    const bool finished = playback_.finishedOnce();
    parametersChanged_ = false;
    const auto& transitions = controller_->transitions();
    // Any-state transitions win over the current state's own, so "destroy" cuts through anything.
    for (const int from : {AnimatorController::kAnyState, state_}) {
        for (const int index : controller_->TransitionsFrom(from)) {
            const AnimatorController::Transition& t = transitions[size_t(index)];
            bool any = t.from == AnimatorController::kAnyState;
            if (any && t.to == state_ && !t.canTransitionToSelf) continue;
            if (!Holds(t)) continue;
            // Only the triggers of the transition taken are used up; a trigger that no transition
            // could use yet stays pending for later states.
            for (const AnimatorController::Condition& c : t.conditions)
                if (c.kind == AnimatorCondition::Kind::Trigger) values_[size_t(c.parameter)] = 0;
            Enter(t.to);
            // One transition per call: a chain of two states takes two frames, even if both
            // transitions already hold.
            return;
        }
    }
    // Nothing held. The answer stays the same until a parameter changes, the clip finishes or
    // another state is entered, so what was seen is recorded for Idle.
    idleState_ = state_;
    idleFinished_ = finished;
}

void Animator::SkipToEnd() {
    if (!controller_ || controller_->states().empty()) return;
    if (state_ < 0) Enter(controller_->defaultState());
    // The clock moves by seconds times the state's speed; a held clip (speed 0) stays where it is.
    const ClipPtr& clip = playback_.clip();
    // Stands in for the animator's own speed, so the skip reaches the end whatever that is.
    // Dividing by the state's speed cancels the multiplication in Advance: a 2 s clip at 0.5 s
    // with speed 0.5 gets 1.5 / 0.5 = 3 s, which moves its clock by 1.5 s. Events on the way still
    // fire.
    const float one = 1;
    if (clip && playback_.speed > 0)
        playback_.Advance(std::max(clip->length() - playback_.time(), 0.0f) / playback_.speed, one,
                          gameObject());
    // Lets an exit-time transition follow at once; the state it enters starts at time 0 and is not
    // skipped.
    TakeTransitions();
}

void Animator::EngineAnimate(float dt) {
    if (!controller_ || controller_->states().empty()) return;
    const TimeState& time = Engine::Get().time();
    // The unscaled step is capped so that one long stall does not jump far through a clip.
    float step = useUnscaledTime ? std::min(time.unscaledDeltaTime, time.maximumDeltaTime) : dt;
    // With no time passing, transitions wait too, and triggers set meanwhile stay pending.
    if (step <= 0) return;
    if (state_ < 0) Enter(controller_->defaultState());
    // Runs before the clock moves, so a newly entered state already plays this frame. A clip that
    // ends in the Advance below gets its exit-time transition in the next frame at the earliest.
    TakeTransitions();
    playback_.Advance(step, speed, gameObject());
    // A state whose clip has ended, with no transition that can fire, waits for a parameter or a
    // new state: until then the animator leaves the animation pass.
    if ((!playback_.playing() || playback_.ended()) && Idle()) LeavePass(kAnimatePass);
}

}  // namespace tessera
