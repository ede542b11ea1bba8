#pragma once
// Everything attached to a scene object is a Behaviour: game rules, sprite renderers, animators,
// widgets. Each gets the engine's lifecycle calls and may run stepped routines.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/routine.h"

namespace tessera {

class GameObject;
class Transform;
class DrawList;
class Widget;

/// The base of every component: its object, its lifecycle calls, its routines and named operations.
class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    /// The object this behaviour is attached to; it outlives the behaviour.
    GameObject& gameObject() const { return *owner_; }
    /// Whether it is on an object yet: a behaviour is made first and then added to its object.
    bool attached() const { return owner_ != nullptr; }
    /// Its object's transform, for the many behaviours that move themselves.
    Transform& transform() const;

    /// Its own switch; it runs only while also its object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    /// Calls OnEnable or OnDisable when that changes whether it runs.
    void SetEnabled(bool enabled);
    /// Runs now: enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs `routine` at once up to its first wait; the engine resumes it from then on.
    RoutineHandle StartCoroutine(Routine routine);
    /// Stops one routine; it is never resumed. A finished or stopped one is left as it is.
    void StopCoroutine(const RoutineHandle& handle);
    /// Stops every routine this behaviour started.
    void StopAllCoroutines();

    /// Calls the operation exposed under `name` (how animation events reach game code); false when
    /// this behaviour has none by that name.
    bool ReceiveMessage(std::string_view name);

    // Lifecycle, called by the engine. Awake and OnEnable run at creation (or first activation);
    // Start runs before the first Update, on the next frame.
    virtual void Awake() {}
    /// Each time it starts to run: at creation when active, and at every activation after.
    virtual void OnEnable() {}
    /// Once, before its first Update and never inside the call that made it: fields set then are seen.
    virtual void Start() {}
    // A base per-frame call that runs is one the behaviour does not override: it takes the behaviour
    // out of that pass, so the scene's passes skip it from then on. An override must therefore
    // never call the base one.
    virtual void Update() { LeavePass(kUpdatePass); }
    /// Once per fixed step of 0.02 s of scaled time, before the frame's Update.
    virtual void FixedUpdate() { LeavePass(kFixedUpdatePass); }
    /// Every frame after animations, before drawing: for what follows what the animations moved.
    virtual void LateUpdate() { LeavePass(kLateUpdatePass); }
    /// Each time it stops running; its routines are stopped with it.
    virtual void OnDisable() {}
    /// Once, when its object is removed at the end of the frame.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// Once, when the app is about to quit, while the scene still stands.
    virtual void OnApplicationQuit() {}

    // Pointer over this object's 2D collider.
    virtual void OnPointerDown() {}
    /// The pointer that went down on this object's collider came up.
    virtual void OnPointerUp() {}
    /// The pointer moved onto this object's collider.
    virtual void OnPointerEnter() {}
    /// The pointer moved off this object's collider.
    virtual void OnPointerExit() {}
    /// Pressed and released over the same collider.
    virtual void OnPointerClick() {}

    // Engine-side work of built-in components (animators, bodies, renderers), run in the frame
    // phases documented on Engine::Frame.
    virtual void EngineFixedStep(float /*dt*/) { LeavePass(kFixedStepPass); }
    virtual void EngineAnimate(float /*dt*/) { LeavePass(kAnimatePass); }
    virtual void EngineDraw(DrawList& /*out*/) const {}
    /// This behaviour as a widget, or null: canvases walk every behaviour of their objects each
    /// frame and a press, and a virtual call answers that more cheaply than a dynamic cast.
    virtual const Widget* AsWidget() const { return nullptr; }

protected:
    /// Makes `fn` callable by name through ReceiveMessage (animation events, SendMessage). A literal
    /// name is kept as it is, not copied: every piece exposes the same few names.
    template <size_t N>
    void Expose(const char (&name)[N], std::function<void()> fn) {
        messages_.emplace_back(std::string_view(name, N - 1), std::move(fn));
    }
    /// The same for a name made at run time, which the behaviour keeps.
    void Expose(std::string name, std::function<void()> fn) {
        madeNames_.push_back(std::make_unique<std::string>(std::move(name)));
        messages_.emplace_back(*madeNames_.back(), std::move(fn));
    }

    /// The per-frame passes of the scene, as bits of passes_.
    enum Pass : uint8_t {
        kUpdatePass = 1,
        kFixedUpdatePass = 2,
        kLateUpdatePass = 4,
        kFixedStepPass = 8,
        kAnimatePass = 16,
    };
    /// Takes this behaviour out of `pass` until ReturnToPass: for work with nothing to do until
    /// something outside sets it going again (an animator resting in a state without a clip).
    void LeavePass(Pass pass) { passes_ = uint8_t(passes_ & ~pass); }
    /// Puts it back in `pass`, at its place in creation order: a walk of that pass under way
    /// reaches it when it has not yet passed that place.
    void ReturnToPass(Pass pass);

private:
    static constexpr int kPassCount = 5;
    bool InPass(Pass pass) const { return (passes_ & pass) != 0; }

    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool removed_ = false;
    uint8_t passes_ = 0xff;  ///< the passes this behaviour has not yet been found to skip
    bool awaitingStart_ = false;  ///< listed for Start by the scene
    uint64_t firstEnabled_ = 0;   ///< when OnEnable first ran, in the scene's order; 0 before
    uint8_t listed_ = 0;          ///< the passes whose scene list holds this behaviour
    uint64_t serial_ = 0;         ///< creation order in the scene
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::pair<std::string_view, std::function<void()>>> messages_;
    std::vector<std::unique_ptr<std::string>> madeNames_;  ///< the names messages_ sees that were not literals
};

}  // namespace tessera
