#pragma once
// A scene object: name, tag, active flag, place in the hierarchy, a transform and behaviours.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object_id.h"
#include "platform/transform.h"

namespace tessera {

class GameObject;
class Scene;

/// An object's tag, compared with and set from text. Setting one tells the scene, which keeps its
/// objects by tag so that a find by tag looks only at those.
class GameObjectTag {
public:
    /// The tag of an object given none.
    static constexpr std::string_view kNone = "Untagged";
    /// Untagged; `owner` is told nothing until the tag is set.
    explicit GameObjectTag(GameObject& owner) : owner_(owner) {}
    GameObjectTag(const GameObjectTag&) = delete;
    GameObjectTag& operator=(const GameObjectTag&) = delete;
    GameObjectTag& operator=(std::string_view value);
    bool operator==(std::string_view other) const { return value_ == other; }
    /// The tag as text, for logs and finds.
    const std::string& str() const { return value_; }

private:
    GameObject& owner_;
    std::string value_{kNone};
};

/// A node of the scene: behaviours hang on it, children move with it; made and removed by the scene.
class GameObject {
public:
    /// Made by the scene only (Create, Instantiate), which hands out `id`.
    GameObject(Scene& scene, ObjectId id, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    /// How finds and object paths know it; several objects may share one.
    std::string name;
    /// Groups objects for FindWithTag ("Item", "Square", "MainCamera").
    GameObjectTag tag{*this};
    /// Survives Scene::LoadScene (banks and the profile live for the whole run).
    bool dontDestroyOnLoad = false;

    /// Its slot and generation, which Ref resolves to test whether it still exists.
    ObjectId id() const { return id_; }
    /// Where it stands, relative to its parent.
    Transform& transform() { return transform_; }
    /// Where it stands, read-only.
    const Transform& transform() const { return transform_; }
    /// The scene that made it and will remove it.
    Scene& scene() const { return scene_; }

    /// Its own flag; it runs only while every parent's flag is on too.
    bool activeSelf() const { return activeSelf_; }
    /// It and every parent are active: its behaviours run.
    bool activeInHierarchy() const;
    /// Deactivating calls OnDisable on this object's and its active children's behaviours and stops
    /// their routines; activating calls Awake (the first time) and OnEnable.
    void SetActive(bool active);
    /// Marked by Destroy: removed with its children at the end of the frame.
    bool destroyed() const { return destroyed_; }

    /// Null for a root object.
    GameObject* parent() const { return parent_; }
    /// In sibling order, which is drawing order for widgets.
    const std::vector<GameObject*>& children() const { return children_; }
    /// How many children it has, for walks by index with GetChild.
    int childCount() const { return int(children_.size()); }
    /// The child at `index` in sibling order, or null when there is none.
    GameObject* GetChild(int index) const;
    /// Moves it under `parent` (null: a root); by default its world position stays where it was.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    /// A descendant by a path of child names ("Image/Play"); inactive children are found too.
    GameObject* FindChild(std::string_view path) const;

    /// Attaches a new T built from `args`; it awakes (and is enabled) at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        component->passes_ = uint8_t(component->passes_ & ~PassesNotOverridden<T>());
        Attach(std::move(component));
        return ref;
    }
    /// The first behaviour of type T. Answers are kept per type (a "none" until a behaviour is
    /// added), so a look-up made every frame costs no dynamic cast.
    template <class T>
    T* GetComponent() const {
        const void* key = ComponentKey<T>();
        for (const CachedComponent& cached : componentCache_)
            if (cached.key == key) return static_cast<T*>(const_cast<void*>(cached.found));
        T* found = nullptr;
        for (auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        componentCache_.push_back({key, found});
        return found;
    }
    /// The first T on it or a descendant, depth first; inactive objects only with `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* child : children_)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    /// Every T on it and its descendants, depth first; inactive objects only with `includeInactive`.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// Its behaviours in the order they were added.
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    /// Calls the operation `name` on every behaviour that exposes it; true if any did.
    bool SendMessage(std::string_view name);

    // Scene-wide operations on the running engine's scene.
    /// The first active object with that name; "A/B" finds active child B of an object named A.
    static GameObject* Find(std::string_view path);
    /// The first object with the tag, in creation order; null when none.
    static GameObject* FindWithTag(std::string_view tag);
    /// Active objects with the tag, in the order they were created, including those marked for
    /// removal in this frame.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// A new empty object, a root or under `parent`, active and at the origin.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    /// A new object made by the template registered under `name`; nullptr (and a log line) when none.
    static GameObject* Instantiate(std::string_view templateName, Vec3 position = {}, float rotation = 0,
                                   GameObject* parent = nullptr);
    /// Marks the object for removal at the end of this frame, or of the first frame whose scaled time
    /// reaches `delay` seconds from now.
    static void Destroy(GameObject* object, float delay = 0);

private:
    friend class Scene;
    /// The per-frame passes whose call T takes as Behaviour has it, which would only take T out of
    /// the pass on its first call: T never joins them. A type whose call some class between it and
    /// Behaviour declares is taken to have work there, and leaves on its own if it has none.
    template <class T>
    static constexpr uint8_t PassesNotOverridden() {
        using Step = void (Behaviour::*)(float);
        using Call = void (Behaviour::*)();
        uint8_t passes = 0;
        if constexpr (std::is_same_v<decltype(&T::Update), Call>) passes |= Behaviour::kUpdatePass;
        if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Call>) passes |= Behaviour::kFixedUpdatePass;
        if constexpr (std::is_same_v<decltype(&T::LateUpdate), Call>) passes |= Behaviour::kLateUpdatePass;
        if constexpr (std::is_same_v<decltype(&T::EngineFixedStep), Step>) passes |= Behaviour::kFixedStepPass;
        if constexpr (std::is_same_v<decltype(&T::EngineAnimate), Step>) passes |= Behaviour::kAnimatePass;
        return passes;
    }
    /// One address per behaviour type, the key of the look-up cache.
    template <class T>
    static const void* ComponentKey() {
        static const char key = 0;
        return &key;
    }
    struct CachedComponent {
        const void* key;
        const void* found;  ///< a T* of the key's type, or null
    };
    void Attach(std::unique_ptr<Behaviour> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    Scene& scene_;
    ObjectId id_;
    size_t sceneIndex_ = 0;  ///< its place in the scene's list of objects
    Transform transform_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    mutable std::vector<CachedComponent> componentCache_;
};

// Behaviours ask for their transform at every step of their work; this is the one place both
// classes are known.
inline Transform& Behaviour::transform() const { return owner_->transform(); }

}  // namespace tessera
