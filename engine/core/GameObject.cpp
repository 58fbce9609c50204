/*
 * Moves objects between owners in a tree and turns changes of activity into lifecycle calls on
 * their components. SetActive and SetParent both end in RefreshActive, which compares the cached
 * activity flag with what it should be and passes a difference down through Activate or
 * Deactivate, parent before child. Components wake through WakeComponent, whether reached from
 * Activate or AddComponent. Structural and activity changes also stamp the root with a new tree
 * version.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"

#include <algorithm>

namespace engine {

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), world_(&world), treeVersion_(world.NextTreeVersion()) {}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

void GameObject::TreeChanged() { root().treeVersion_ = world_->NextTreeVersion(); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    // Reads the parent's cached flag, so a parent must be updated before its children; a root
    // without a scene stays inactive.
    bool should = activeSelf_ && !destroyed_ && (parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
    if (should == activeInHierarchy_) return;
    if (should)
        Activate();
    else
        Deactivate();
}

void GameObject::Activate() {
    // Set before the loops, because WakeComponent and the children's RefreshActive read it.
    activeInHierarchy_ = true;
    TreeChanged();
    // Components may add components or children while waking: index loops see the additions.
    for (size_t i = 0; i < components_.size(); ++i) WakeComponent(*components_[i]);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

void GameObject::Deactivate() {
    activeInHierarchy_ = false;
    TreeChanged();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.running_) {
            // Cleared before OnDisable, so a nested deactivation from that call doesn't disable
            // the component twice.
            c.running_ = false;
            Component::ActingScope acting(&c);
            c.OnDisable();
            world_->Disabled(c);
        }
        world_->routines_.StopAll(&c);
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

void GameObject::WakeComponent(Component& c) {
    if (!activeInHierarchy_ || c.destroyed_) return;
    Component::ActingScope acting(&c);
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (!activeInHierarchy_) return;  // Awake may deactivate its own object
    }
    // Tested after Awake, which may change enabled_. The running_ test keeps a component that
    // AddComponent woke during Activate's loop from being enabled again when the loop reaches it.
    if (c.enabled_ && !c.running_) {
        c.running_ = true;
        c.OnEnable();
        world_->Enabled(c);
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    TreeChanged();
    WakeComponent(c);
    return c;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->TypeName() == typeName) return c.get();
    return nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    // Must come before the unlinking: while parent_ is still set, root() finds the old tree's
    // root.
    TreeChanged();
    auto take = [this](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        // Taken out before the erase, which would otherwise destroy this object.
        std::unique_ptr<GameObject> mine = std::move(*it);
        list.erase(it);
        return mine;
    };
    std::unique_ptr<GameObject> mine;
    if (parent_)
        mine = take(parent_->children_);
    else if (scene_)
        mine = take(scene_->roots_);
    parent_ = nullptr;
    scene_ = nullptr;
    return mine;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a loop
    Affine2 world = transform.LocalToWorld();
    // Read before DetachFromOwner clears the links that scene() follows.
    Scene* home = scene();
    std::unique_ptr<GameObject> mine = DetachFromOwner();
    if (!mine) return;  // a template root has no owner to take it from
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(mine));
    } else {
        scene_ = home;
        home->roots_.push_back(std::move(mine));
    }
    TreeChanged();
    if (worldPositionStays) {
        // Undoes the parent's map: under a parent only shifted by (10, 0), a world position of
        // (15, 0) becomes local (5, 0).
        Affine2 local = parent_ ? parent_->transform.LocalToWorld().Inverse() * world : world;
        transform.localPosition = local.Apply({});
        transform.localScale = local.Scale();
        transform.localRotation = local.RotationDegrees();
    }
    // Comes after the move, so going from one active parent to another runs no OnDisable or
    // OnEnable.
    RefreshActive();
}

void GameObject::SetAsLastSibling() {
    auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    if (!list) return;  // a template root has no siblings
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    // Keeps the others in order: moving B in [A, B, C] gives [A, C, B].
    std::rotate(it, it + 1, list->end());
    TreeChanged();
}

// Takes one name per step: "Body/Arm" looks for Body, then for Arm inside it. An empty path gives
// this object; of children sharing a name, only the first is followed.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

}  // namespace engine
