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

class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    GameObject& gameObject() const { return *owner_; }
    /// Whether it is on an object yet: a behaviour is made first and then added to its object.
    bool attached() const { return owner_ != nullptr; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    /// Runs `routine` at once up to its first wait; the engine resumes it from then on.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    /// Calls the operation exposed under `name` (how animation events reach game code); false when
    /// this behaviour has none by that name.
    bool ReceiveMessage(std::string_view name);

    // Lifecycle, called by the engine. Awake and OnEnable run at creation (or first activation);
    // Start runs before the first Update, on the next frame.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A base per-frame call that runs is one the behaviour does not override: it takes the behaviour
    // out of that pass, so the scene's passes skip it from then on. An override must therefore
    // never call the base one.
    virtual void Update() { LeavePass(kUpdatePass); }
    virtual void FixedUpdate() { LeavePass(kFixedUpdatePass); }
    virtual void LateUpdate() { LeavePass(kLateUpdatePass); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Pointer over this object's 2D collider.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerEnter() {}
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
