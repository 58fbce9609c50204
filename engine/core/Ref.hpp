#pragma once
// Ref<T>: a pointer to a component or object of another part of the scene that reads null once
// its target has been freed, so a component can keep "the boss" or "the player" without ever
// reaching a fighter that died and went. T is anything with `LifetimeWatch lifetime() const`
// (Component and its subclasses, GameObject).
//
// It converts to T* where a plain pointer is expected, so code reads as with a pointer; each use
// asks afresh (a target destroyed this frame stays usable until the frame's end, as objects do).
// Content fields may be Refs: they read as the pointer of the same type would.
#include "engine/core/Lifetime.hpp"

namespace engine {

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(T* target) { Set(target); }  // NOLINT: a Ref stands where a pointer stood
    Ref& operator=(T* target) {
        Set(target);
        return *this;
    }

    /// The target, or null when none was set or it has been freed.
    T* get() const { return target_ && !watch_.expired() ? target_ : nullptr; }
    operator T*() const { return get(); }  // NOLINT
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

private:
    void Set(T* target) {
        target_ = target;
        watch_ = target ? target->lifetime() : LifetimeWatch{};
    }

    T* target_ = nullptr;
    LifetimeWatch watch_;
};

}  // namespace engine
