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
    const uint32_t* generations = nullptr;
    size_t count = 0;
};
inline LiveSlots g_liveSlots;

/// Whether `id` names an object of the running scene that has not been removed.
inline bool IsObjectAlive(ObjectId id) {
    return id.index < g_liveSlots.count && g_liveSlots.generations[id.index] == id.generation;
}
ObjectId IdOfObject(const GameObject& object);
template <class T>
ObjectId IdOfTarget(const T& target) {
    if constexpr (std::is_base_of_v<GameObject, T>)
        return IdOfObject(target);
    else
        return IdOfObject(target.gameObject());
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), id_(target ? IdOfTarget(*target) : ObjectId{}) {}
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
