#pragma once
// Owns every scene object: creation from templates, lifecycle calls, finds, and removal at one
// documented point, the end of the frame.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"
#include "platform/object_id.h"

namespace tessera {

struct TimeState;
class RoutineScheduler;

/// Builds a template's hierarchy and behaviours under `root`, which Instantiate then places.
using TemplateFactory = std::function<void(GameObject& root)>;
/// Fills an empty scene with its objects ("title", "game").
using SceneBuilder = std::function<void()>;

/// The one owner of every object: it makes them, calls their behaviours in frame order and removes them.
class Scene {
public:
    /// An empty scene on the engine's clocks and routine scheduler.
    Scene(const TimeState& time, RoutineScheduler& routines);
    ~Scene();
    /// Makes this the scene Refs test their ids against (the running engine's).
    void BecomeLive() const { PublishSlots(); }

    /// A new empty active object, a root or under `parent`; its behaviours wake as they are added.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// `id` names an object of this scene that has not been removed.
    bool IsAlive(ObjectId id) const {
        return id.index < generations_.size() && generations_[id.index] == id.generation;
    }
    /// The object `id` names, or null once it has been removed.
    GameObject* Resolve(ObjectId id) const;

    /// Makes `name` ("Prefabs/Effects/ItemExpl") something Instantiate can build; a second one replaces it.
    void RegisterTemplate(std::string name, TemplateFactory factory);
    /// A template is registered under `name`.
    bool HasTemplate(std::string_view name) const;
    /// Builds the template's whole hierarchy, then wakes it; null (and a log line) for an unknown name.
    GameObject* Instantiate(std::string_view templateName, Vec3 position, float rotation, GameObject* parent);

    /// Marks `object` for removal at the end of the frame, or of the first that reaches `delay` scaled s.
    void Destroy(GameObject* object, float delay);

    /// The first active object of that name, or of that path of names ("A/B"; "/A" for a root only).
    GameObject* Find(std::string_view path) const;
    /// The active objects with the tag, in creation order.
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;
    /// The first behaviour of type T on an active object, in creation order; null when there is none.
    template <class T>
    T* FindObjectOfType() const {
        for (GameObject* o : objects_)
            if (o && o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// Objects without a parent, in the order they became roots.
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Objects in creation order; removed ones leave a null gap until the list is closed up.
    const std::vector<GameObject*>& objects() const { return objects_; }

    /// Scene builders fill an empty scene; LoadScene removes everything not kept across loads at the
    /// end of the frame and then runs the builder.
    void RegisterScene(std::string name, SceneBuilder builder);
    /// Asks for scene `name` at the end of the frame; false (and a log line) when none is registered.
    bool LoadScene(std::string_view name);
    /// Runs scene `name`'s builder now, into the scene as it stands: for start-up and tests.
    void BuildSceneNow(std::string_view name);

    // Frame phases, called by Engine::Frame in its order.
    void RunStarts();
    /// Update of every running behaviour, in creation order.
    void RunUpdates();
    /// One fixed step of `dt` scaled seconds: FixedUpdate, then the bodies.
    void RunFixedUpdates(float dt);
    /// Animators, clips and particles move on by `dt`.
    void RunAnimations(float dt);
    /// LateUpdate of every running behaviour.
    void RunLateUpdates();
    /// Every running behaviour adds what it shows to `out`.
    void CollectDraws(DrawList& out) const;
    /// Tells every behaviour the app lost (true) or regained (false) the foreground.
    void NotifyPause(bool paused);
    /// Tells every behaviour the app is about to quit.
    void NotifyQuit();
    /// Delayed destroys that are due, then removal of everything marked this frame.
    void RemoveDestroyed();
    /// Removes every object at once, kept ones included: the engine's shutdown and tests.
    void RemoveAll();

    // Lifecycle plumbing used by GameObject.
    void OnAttached(Behaviour& b);
    /// Runs OnEnable or OnDisable on the behaviours of `object` and its children as it turns on or off.
    void OnActivationChanged(GameObject& object, bool nowActive);
    /// Runs OnEnable or OnDisable as `b`'s own switch changes whether it runs.
    void OnBehaviourEnabledChanged(Behaviour& b);
    /// An object's tag was set to another; `before` is the one it had.
    void OnTagChanged(GameObject& object, std::string_view before);
    /// A behaviour enabled at the time has taken up a pass again.
    void OnPassesChanged(Behaviour& b) { ListInPasses(b); }
    /// Lists `object` among the roots.
    void AddRoot(GameObject* object);
    /// Takes `object` off the roots, as it gains a parent.
    void RemoveRoot(GameObject* object);

private:
    struct DelayedDestroy {
        ObjectId id;
        double at;
    };
    void Activate(Behaviour& b);
    void Deactivate(Behaviour& b);
    void Mark(GameObject* object);
    /// Marks a child of an object being marked, which takes it along.
    void MarkWithParent(GameObject* child);
    void Teardown(GameObject* object);
    /// Frees the object and its children; `withParent` when its parent is being freed too.
    void Free(GameObject* object, bool withParent = false);
    template <class F>
    void ForEachLiveBehaviour(F&& f) const;
    /// The same, for the behaviours still taking part in `pass`.
    template <class F>
    void ForEachInPass(Behaviour::Pass pass, F&& f);
    /// Puts a behaviour that has just been enabled into the lists of the passes it takes part in.
    void ListInPasses(Behaviour& b);

    const TimeState& time_;
    RoutineScheduler& routines_;
    /// Each object by the slot of its id; a freed slot is empty until it is reused.
    std::vector<std::unique_ptr<GameObject>> slots_;
    /// Beside each slot, the generation of its object, bumped when the object is freed: an id names
    /// a live object exactly when its generation is its slot's.
    std::vector<uint32_t> generations_;
    /// Lets Refs test their ids against this scene's generations, when it is the running one.
    void PublishSlots() const;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> objects_;
    size_t objectGaps_ = 0;  ///< null entries of objects_, closed up once they are a quarter of it
    /// The objects of each tag but the default, in creation order.
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
    std::vector<GameObject*> roots_;
    /// A behaviour with the id of its object, which tells whether the behaviour still exists
    /// without reading freed memory: lists of these drop their dead entries when next walked.
    struct Attached {
        Behaviour* behaviour;  ///< null once dropped from a pass list
        ObjectId owner;
        uint64_t serial;
    };
    /// Every behaviour in creation order; entries of freed objects are cleared away once they are
    /// half of the list.
    std::vector<Attached> behaviours_;
    size_t deadBehaviours_ = 0;
    /// Per pass, in creation order, the enabled behaviours not yet found to skip it. A pass walks
    /// only these, so switched-off objects (the map during a level, closed windows) and behaviours
    /// without that work cost it nothing. A behaviour joins when it is enabled and leaves when a
    /// walk finds it disabled, removed or without the work.
    std::array<std::vector<Attached>, Behaviour::kPassCount> passLists_;
    int walkingPass_ = -1;  ///< the pass being walked, whose position a joining behaviour respects
    size_t walkIndex_ = 0;
    uint64_t nextSerial_ = 0;
    /// Behaviours freed in the removal batch under way; taken out of the Start list at once when it
    /// ends (sorted then, and searched by halves).
    std::vector<const void*> freed_;
    void ForgetFreed();
    /// Enabled behaviours waiting for Start, in the order they were first enabled. One switched
    /// off leaves the list and comes back to the same place when enabled again.
    std::vector<Behaviour*> pendingStart_;
    uint64_t nextFirstEnabled_ = 1;
    size_t startIndex_ = SIZE_MAX;  ///< the entry RunStarts is at, SIZE_MAX outside it
    std::vector<GameObject*> marked_;
    std::vector<DelayedDestroy> delayed_;
    std::map<std::string, TemplateFactory, std::less<>> templates_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string pendingScene_;
    int building_ = 0;
    std::vector<GameObject*> built_;
};

}  // namespace tessera
