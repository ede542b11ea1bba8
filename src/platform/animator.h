#pragma once
// The keyframe animator: a state machine of clips driven by parameters that game code sets
// (triggers, bools, integers). The controller is scene data shared by every object of a template;
// the Animator component holds one object's parameters and current state.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/behaviour.h"

namespace tessera {

/// One test a transition makes of a parameter, written by name where the controller is built.
struct AnimatorCondition {
    /// What the parameter is tested for; a trigger holds while it is set and is cleared when used.
    enum class Kind { Trigger, BoolIs, IntEquals, IntNotEquals, IntGreater, IntLess };
    /// Which test the condition makes.
    Kind kind = Kind::Trigger;
    /// The name of the parameter tested; the controller declares it on first use.
    std::string parameter;
    int value = 0;  ///< the bool (0 or 1) or integer compared with

    /// Holds while trigger `name` is set; the transition taken clears it.
    static AnimatorCondition Trigger(std::string name) { return {Kind::Trigger, std::move(name), 0}; }
    /// Holds while bool `name` is `v`.
    static AnimatorCondition BoolIs(std::string name, bool v) {
        return {Kind::BoolIs, std::move(name), v ? 1 : 0};
    }
    /// Holds while integer `name` equals `v`.
    static AnimatorCondition IntEquals(std::string name, int v) {
        return {Kind::IntEquals, std::move(name), v};
    }
    /// Holds while integer `name` differs from `v`.
    static AnimatorCondition IntNotEquals(std::string name, int v) {
        return {Kind::IntNotEquals, std::move(name), v};
    }
    /// Holds while integer `name` is more than `v`.
    static AnimatorCondition IntGreater(std::string name, int v) {
        return {Kind::IntGreater, std::move(name), v};
    }
    /// Holds while integer `name` is less than `v`.
    static AnimatorCondition IntLess(std::string name, int v) { return {Kind::IntLess, std::move(name), v}; }
};

/// The states, transitions and parameters of one kind of animated object, shared by all of them.
class AnimatorController {
public:
    /// What a parameter holds: a trigger (set until used), a bool or an integer.
    enum class ParameterKind { Trigger, Bool, Int };
    /// A parameter the transitions test, declared by the first condition that names it.
    struct Parameter {
        /// The name Animator's setters and getters use.
        std::string name;
        /// Which setters and conditions it takes.
        ParameterKind kind;
        /// What each Animator's copy starts with.
        int defaultValue = 0;
    };
    /// A condition with its parameter looked up, as the animator tests it each frame.
    struct Condition {
        /// Which test it makes.
        AnimatorCondition::Kind kind;
        int parameter;  ///< index into parameters()
        /// The bool (0 or 1) or integer compared with.
        int value;
    };
    /// One clip the animator can be in.
    struct State {
        /// The name transitions, Play and IsInState use.
        std::string name;
        ClipPtr clip;  ///< null: an empty state that moves nothing
        /// Multiplies the clock of its clip (0 holds the clip where it is).
        float speed = 1;
    };
    /// A move from one state to another when its conditions hold.
    struct Transition {
        int from;  ///< state index, or kAnyState
        /// The state index entered.
        int to;
        std::vector<Condition> conditions;  ///< all must hold
        bool hasExitTime = false;           ///< also waits until the clip has ended (or looped once)
        bool canTransitionToSelf = false;   ///< any-state only: may restart the state it is in
    };
    /// The `from` of a transition that leaves whatever state is current.
    static constexpr int kAnyState = -1;

    /// An empty controller; `name` says which one it is in log lines.
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    /// The first state added is the default one until SetDefaultState says otherwise.
    AnimatorController& AddState(std::string name, ClipPtr clip, float speed = 1);
    /// The state entered when an animator starts or is enabled again.
    AnimatorController& SetDefaultState(std::string_view name);
    /// From one state to another; both must exist. Parameters are declared by their first use.
    AnimatorController& AddTransition(std::string_view from, std::string_view to,
                                      std::vector<AnimatorCondition> conditions, bool hasExitTime = false);
    /// From whatever state is current. Checked before the current state's own transitions.
    AnimatorController& AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                                              bool canTransitionToSelf = false);
    /// The value a bool or integer parameter (already used by a transition) starts with, when 0
    /// would already mean something.
    AnimatorController& SetParameterDefault(std::string_view name, int value);

    /// Which controller this is, for log lines.
    const std::string& name() const { return name_; }
    /// In the order added; transitions and Animator speak of states by their index here.
    const std::vector<State>& states() const { return states_; }
    /// In the order added, which is the order they are tried in.
    const std::vector<Transition>& transitions() const { return transitions_; }
    /// The indices in transitions() of those from `state` (kAnyState for the any-state ones), in
    /// the order they were added.
    const std::vector<int>& TransitionsFrom(int state) const {
        return state == kAnyState ? fromAny_ : fromState_[size_t(state)];
    }
    /// Every parameter the transitions declared, in the order of first use.
    const std::vector<Parameter>& parameters() const { return parameters_; }
    /// The index of the state an animator starts in.
    int defaultState() const { return defaultState_; }
    /// -1 when there is none by that name.
    int FindState(std::string_view name) const;
    /// The index of the parameter of that name and kind, or -1.
    int FindParameter(std::string_view name, ParameterKind kind) const;

private:
    int StateIndex(std::string_view name) const;
    int DeclareParameter(const std::string& name, ParameterKind kind);
    std::vector<Condition> Resolve(std::vector<AnimatorCondition> conditions);

    std::string name_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<int> fromAny_;                 ///< see TransitionsFrom
    std::vector<std::vector<int>> fromState_;  ///< one list per state
    std::vector<Parameter> parameters_;
    int defaultState_ = 0;
};

/// Controllers are scene data, shared read-only by every object of a template.
using ControllerPtr = std::shared_ptr<const AnimatorController>;

/// Plays an AnimatorController on its object in the engine's animation phase, on scaled time (time
/// scale 0 freezes it) unless `useUnscaledTime` is set (windows that must open during a pause).
/// Each frame it takes at most one transition, then advances the current state's clip.
///
/// A trigger stays set until a transition uses it or ResetTrigger clears it, so a trigger set
/// before the state that answers it can still fire later. Enabling the object starts the default
/// state again; parameters keep their values.
class Animator : public Behaviour {
public:
    /// An animator that plays nothing until a controller is set.
    Animator() = default;
    /// An animator playing `c` from its default state.
    explicit Animator(ControllerPtr c) { SetController(std::move(c)); }

    /// Plays `controller` from its default state, every parameter at its default.
    void SetController(ControllerPtr controller);
    /// The controller played, or null.
    const ControllerPtr& controller() const { return controller_; }

    // Parameters. A name the controller does not declare (with that kind) is logged and ignored.
    /// Sets trigger `name`; it stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    /// Clears trigger `name` unused, so an old press cannot fire a later transition.
    void ResetTrigger(std::string_view name);
    /// Sets bool `name`, for the transitions to see in the next animation phase.
    void SetBool(std::string_view name, bool value);
    /// The value of bool `name`; false for a name the controller does not declare.
    bool GetBool(std::string_view name) const;
    /// Sets integer `name`, for the transitions to see in the next animation phase.
    void SetInteger(std::string_view name, int value);
    /// The value of integer `name`; 0 for a name the controller does not declare.
    int GetInteger(std::string_view name) const;

    /// Enters `state` at once, from its start; an unknown name is logged and ignored.
    void Play(std::string_view state);
    /// Plays the current state's clip to its end at once, its last pose and every event still
    /// ahead included, and takes the transition its end allows: as if the clip had run its course.
    void SkipToEnd();
    /// Empty while the animator has no controller.
    std::string_view currentState() const;
    /// The current state is the one named `state`.
    bool IsInState(std::string_view state) const { return currentState() == state; }
    /// Seconds into the current state's clip (within the current loop).
    float stateTime() const { return playback_.time(); }

    float speed = 1;  ///< multiplies every state's speed
    /// Plays on while the game is paused (time scale 0), for windows that open during a pause.
    bool useUnscaledTime = false;

    void OnEnable() override;
    void EngineAnimate(float dt) override;

private:
    int ParameterIndex(std::string_view name, AnimatorController::ParameterKind kind) const;
    bool Holds(const AnimatorController::Transition& t) const;
    void TakeTransitions();
    void Enter(int state);

    ControllerPtr controller_;
    std::vector<int> values_;  ///< one per controller parameter; triggers are 0 or 1
    /// Sets one parameter; a change wakes the animator if it rests.
    void SetValue(size_t parameter, int value);
    /// What the last look at the transitions saw when none held: the state and whether the clip
    /// had run once, with no parameter set since. Transitions depend on nothing else, so while
    /// this holds none can fire and the look is skipped.
    bool Idle() const {
        return state_ == idleState_ && playback_.finishedOnce() == idleFinished_ && !parametersChanged_;
    }
    int idleState_ = -2;
    bool idleFinished_ = false;
    bool parametersChanged_ = false;
    int state_ = -1;
    ClipPlayback playback_;
};

}  // namespace tessera
