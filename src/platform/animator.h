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

struct AnimatorCondition {
    enum class Kind { Trigger, BoolIs, IntEquals, IntNotEquals, IntGreater, IntLess };
    Kind kind = Kind::Trigger;
    std::string parameter;
    int value = 0;  ///< the bool (0 or 1) or integer compared with

    static AnimatorCondition Trigger(std::string name) { return {Kind::Trigger, std::move(name), 0}; }
    static AnimatorCondition BoolIs(std::string name, bool v) {
        return {Kind::BoolIs, std::move(name), v ? 1 : 0};
    }
    static AnimatorCondition IntEquals(std::string name, int v) {
        return {Kind::IntEquals, std::move(name), v};
    }
    static AnimatorCondition IntNotEquals(std::string name, int v) {
        return {Kind::IntNotEquals, std::move(name), v};
    }
    static AnimatorCondition IntGreater(std::string name, int v) {
        return {Kind::IntGreater, std::move(name), v};
    }
    static AnimatorCondition IntLess(std::string name, int v) { return {Kind::IntLess, std::move(name), v}; }
};

class AnimatorController {
public:
    enum class ParameterKind { Trigger, Bool, Int };
    struct Parameter {
        std::string name;
        ParameterKind kind;
        int defaultValue = 0;
    };
    struct Condition {
        AnimatorCondition::Kind kind;
        int parameter;  ///< index into parameters()
        int value;
    };
    struct State {
        std::string name;
        ClipPtr clip;  ///< null: an empty state that moves nothing
        float speed = 1;
    };
    struct Transition {
        int from;  ///< state index, or kAnyState
        int to;
        std::vector<Condition> conditions;  ///< all must hold
        bool hasExitTime = false;           ///< also waits until the clip has ended (or looped once)
        bool canTransitionToSelf = false;   ///< any-state only: may restart the state it is in
    };
    static constexpr int kAnyState = -1;

    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    /// The first state added is the default one until SetDefaultState says otherwise.
    AnimatorController& AddState(std::string name, ClipPtr clip, float speed = 1);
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

    const std::string& name() const { return name_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    /// The indices in transitions() of those from `state` (kAnyState for the any-state ones), in
    /// the order they were added.
    const std::vector<int>& TransitionsFrom(int state) const {
        return state == kAnyState ? fromAny_ : fromState_[size_t(state)];
    }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    int defaultState() const { return defaultState_; }
    /// -1 when there is none by that name.
    int FindState(std::string_view name) const;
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
    Animator() = default;
    explicit Animator(ControllerPtr c) { SetController(std::move(c)); }

    void SetController(ControllerPtr controller);
    const ControllerPtr& controller() const { return controller_; }

    // Parameters. A name the controller does not declare (with that kind) is logged and ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    /// Enters `state` at once, from its start; an unknown name is logged and ignored.
    void Play(std::string_view state);
    /// Plays the current state's clip to its end at once, its last pose and every event still
    /// ahead included, and takes the transition its end allows: as if the clip had run its course.
    void SkipToEnd();
    /// Empty while the animator has no controller.
    std::string_view currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    /// Seconds into the current state's clip (within the current loop).
    float stateTime() const { return playback_.time(); }

    float speed = 1;  ///< multiplies every state's speed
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
