#pragma once
// A reference to a scene object or one of its behaviours that knows when the object is gone. Keep
// these across frames, never raw pointers: it tests false from the object's removal on.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/log.h"
#include "platform/object_id.h"

namespace tessera {

class GameObject;

/// The generation of every object slot of the running scene, published by that scene: every use of
/// a Ref asks whether its object lives, so the answer is a look-up here rather than a call.
struct LiveSlots {
    /// Indexed by slot; each holds the generation of the object living there now.
    const uint32_t* generations = nullptr;
    /// Slots in the table.
    size_t count = 0;
};
/// The running scene's table; empty while no scene runs, so every Ref tests false.
inline LiveSlots g_liveSlots;

/// Whether `id` names an object of the running scene that has not been removed.
inline bool IsObjectAlive(ObjectId id) {
    return id.index < g_liveSlots.count && g_liveSlots.generations[id.index] == id.generation;
}
/// The id the scene gave `object`, which a Ref keeps to ask later whether it still lives.
ObjectId IdOfObject(const GameObject& object);
/// The id of `target`'s object, whether `target` is the object or one of its behaviours.
template <class T>
ObjectId IdOfTarget(const T& target) {
    if constexpr (std::is_base_of_v<GameObject, T>)
        return IdOfObject(target);
    else
        return IdOfObject(target.gameObject());
}

/// A handle to an object or behaviour that tests false once the object is removed; keep it across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    /// Empty: refers to nothing, tests false.
    Ref(std::nullptr_t) {}
    /// Refers to `target` (a null one refers to nothing).
    Ref(T* target) : ptr_(target), id_(target ? IdOfTarget(*target) : ObjectId{}) {}
    /// A handle to a derived type turns into one to its base.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    /// The target, or nullptr once its object has been removed.
    T* get() const { return ptr_ && IsObjectAlive(id_) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        TESSERA_ASSERT(p, "used a reference to an object that is gone");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace tessera
