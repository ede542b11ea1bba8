/*
 * Keeps an object's place in the hierarchy, its active flag, tag and behaviours, and tells the
 * scene when a change affects it. Parent and child links are plain pointers, while behaviours are
 * owned by the object they are attached to. Activation is compared before and after a change, so
 * the scene hears only of a real switch. The static calls go to the running engine's scene, except
 * Destroy, which uses the object's own.
 */
#include "platform/game_object.h"

#include <algorithm>
#include <utility>

#include "platform/engine.h"
#include "platform/scene.h"

namespace tessera {

ObjectId IdOfObject(const GameObject& object) { return object.id(); }

GameObject::GameObject(Scene& scene, ObjectId id, std::string name_)
    : name(std::move(name_)), scene_(scene), id_(id), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // The flag alone doesn't decide whether the object runs: under an inactive parent both answers
    // are false, so the flag is stored and the scene isn't told.
    bool before = activeInHierarchy();
    activeSelf_ = active;
    bool after = activeInHierarchy();
    if (before != after) scene_.OnActivationChanged(*this, after);
}

GameObject* GameObject::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[size_t(index)] : nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Read before the links change, because the world place is worked out through the parent.
    Vec3 world = transform_.position();
    float worldRotation = transform_.rotation();
    bool before = activeInHierarchy();
    // An object is listed in exactly one place, its parent's children or the scene's roots, so it
    // leaves the old list before joining the new one, at the end.
    if (parent_)
        std::erase(parent_->children_, this);
    else
        scene_.RemoveRoot(this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene_.AddRoot(this);
    if (worldPositionStays) {
        transform_.SetPosition(world);
        transform_.SetRotation(worldRotation);
    }
    bool after = activeInHierarchy();
    if (before != after) scene_.OnActivationChanged(*this, after);
}

// Takes one name per step: "Image/Play" finds child "Image", then "Play" beneath it. The first
// child of a matching name is final, so a later sibling of that name is not tried if the rest
// fails. An empty path gives this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : current->children_)
            if (child->name == part) {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::Attach(std::unique_ptr<Behaviour> component) {
    component->owner_ = this;
    // Taken before the move below empties `component`; the behaviour itself stays at the same
    // address.
    Behaviour& b = *component;
    // Most objects carry a few behaviours: room for them at once, rather than growing one by one.
    if (components_.empty()) components_.reserve(4);
    components_.push_back(std::move(component));
    // A type that had no behaviour here may have one now; one found stays the first of its type,
    // as behaviours are only ever added after the others.
    std::erase_if(componentCache_, [](const CachedComponent& cached) { return !cached.found; });
    scene_.OnAttached(b);
}

bool GameObject::SendMessage(std::string_view message) {
    bool handled = false;
    // By index with the size read anew, so a behaviour added by a handler doesn't break the walk
    // and gets the message too. `|=` calls each one even after an earlier one handled it.
    for (size_t i = 0; i < components_.size(); ++i) handled |= components_[i]->ReceiveMessage(message);
    return handled;
}

GameObject* GameObject::Find(std::string_view path) { return Engine::Get().scene().Find(path); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = Engine::Get().scene().FindWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

GameObjectTag& GameObjectTag::operator=(std::string_view value) {
    if (value_ == value) return *this;
    // The old tag goes along because the scene files objects by tag and `value_` already holds the
    // new one.
    const std::string before = std::exchange(value_, std::string(value));
    owner_.scene().OnTagChanged(owner_, before);
    return *this;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Engine::Get().scene().FindWithTag(tag);
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Get().scene().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Instantiate(std::string_view templateName, Vec3 position, float rotation,
                                    GameObject* parent) {
    return Engine::Get().scene().Instantiate(templateName, position, rotation, parent);
}

void GameObject::Destroy(GameObject* object, float delay) {
    if (object) object->scene().Destroy(object, delay);
}

}  // namespace tessera
