#pragma once
// GameObject: a named node of a scene with a Transform, components and children.
//
// An object is active in the hierarchy when it and every ancestor are active and it belongs to a
// scene of the world; only then do its components run. Objects made outside any scene (object
// templates held by the content store) never run; World::Instantiate copies them into a scene.
// Children are owned by their parent, roots by their scene.
#include "engine/core/Component.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Transform.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class World;

class GameObject {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;                 // physics layer index (0 = "Default")
    Transform transform{*this};

    /// An object of `world` that belongs to no scene yet (a template, or one about to be placed).
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& world() const { return *world_; }
    /// The scene this object lives in (its root's scene), or null for a template.
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    /// Active itself, every ancestor active, and placed in a scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs Awake (first time) and OnEnable of the components that become active, in
    /// tree order; deactivating runs OnDisable and ends their routines.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    size_t childCount() const { return children_.size(); }
    /// Moves this object under `parent` (null: a root of the same scene). With
    /// `worldPositionStays` the world placement is kept, otherwise the local one.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    /// Moves this object to the end of its parent's children (or its scene's roots), so it is
    /// visited and drawn after its siblings.
    void SetAsLastSibling();
    /// A descendant by slash-separated child names ("Body/Arm/SlashBox"); null when absent.
    GameObject* Find(std::string_view path) const;
    /// Slash-separated names from the root down to this object.
    std::string Path() const;
    bool IsChildOf(const GameObject& ancestor) const;

    /// The topmost ancestor (this object when it has no parent).
    GameObject& root() { return parent_ ? parent_->root() : *this; }
    /// Moves on whenever the tree this object is in changes: an object joins, leaves or moves
    /// in it, becomes active or inactive, or a component is added or removed. Systems that keep
    /// lists made from a tree (the interface's) remake them only when it has moved on. Each
    /// change takes a number no tree of the world had before, so an object that moved to another
    /// tree never reads a version it was seen with in the old one.
    uint64_t treeVersion() const { return parent_ ? parent_->treeVersion() : treeVersion_; }

    bool CompareTag(std::string_view t) const { return tag == t; }
    /// True once Destroy was asked for this object or an ancestor (it goes at the end of the frame).
    bool destroyed() const { return destroyed_; }
    /// A watch that expires when this object is freed (a Ref<GameObject> to it reads null).
    LifetimeWatch lifetime() const { return lifetime_.Watch(); }

    /// Adds a component; on an active object it wakes at once (Awake, OnEnable) and starts
    /// before its first Update.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    /// The first component by registered type name ("Rigidbody2D").
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
    /// On this object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// On this object or a descendant (depth first); inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return FindInChildren<T>([](T&) { return true; }, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        FindInChildren<T>([&](T& t) { return out.push_back(&t), false; }, includeInactive);
        return out;
    }
    /// The first live component of type T on this object or a descendant (depth first, an
    /// object's own components in order before its children's) that `accept(T&)` takes; inactive
    /// objects only when asked. Builds no list, so searches may run every frame.
    template <class T, class P>
    T* FindInChildren(P&& accept, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene()) return nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_ && accept(*t)) return t;
        for (auto& c : children_)
            if (T* t = c->FindInChildren<T>(accept, includeInactive)) return t;
        return nullptr;
    }

private:
    friend class World;
    friend class Scene;
    friend class Component;

    // Recomputes active-in-hierarchy below here and runs the lifecycle calls that follow.
    void RefreshActive();
    void Activate();
    void Deactivate();
    void WakeComponent(Component& c);
    std::unique_ptr<GameObject> DetachFromOwner();
    void TreeChanged();

    World* world_;
    Scene* scene_ = nullptr;       // set on roots; children ask their root
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t treeVersion_;         // read on roots
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    Lifetime lifetime_;            // last, so it ends first: watchers see the object gone while its parts go
};

}  // namespace engine
