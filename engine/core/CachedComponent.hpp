#pragma once
// CachedComponent<T>: GetComponent<T>() of an object, looked up again only when the object's
// tree has moved on (GameObject::treeVersion: a component added or removed, the object moved)
// or another object is asked about, so per-frame code may ask every frame for nothing. (An object
// made where a freed one was is in a tree whose version was never seen.)
#include "engine/core/GameObject.hpp"

#include <cstdint>

namespace engine {

template <class T>
class CachedComponent {
public:
    T* Of(const GameObject& object) {
        const uint64_t version = object.treeVersion();
        if (&object != object_ || version != version_) {
            object_ = &object;
            version_ = version;
            found_ = object.GetComponent<T>();
        }
        return found_;
    }

private:
    const GameObject* object_ = nullptr;
    uint64_t version_ = 0;
    T* found_ = nullptr;
};

}  // namespace engine
