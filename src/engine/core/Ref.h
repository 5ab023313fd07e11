#pragma once
// eng::Ref<T>: the only way to keep a scene object or component beyond the current call.
// Trivially copyable; reads as null once the target has been freed (end of the frame of its Destroy).
#include <cstdint>
#include <type_traits>
#include "engine/core/Object.h"

namespace eng {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            const Object* o = static_cast<const Object*>(target);
            slot_ = o->SlotIndex();
            generation_ = o->SlotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(ObjectTable::Resolve(slot_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    // True when the target is alive and not marked for destruction.
    bool IsAlive() const {
        T* t = Get();
        return t && !static_cast<const Object*>(t)->IsDestroying();
    }
    void Reset() {
        slot_ = 0;
        generation_ = 0;
    }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0 = never pointed at anything
};

// Downcast a Ref (null when the target is not a U).
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.Get()));
}

}  // namespace eng
