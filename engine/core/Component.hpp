#pragma once
// Component: a piece of behaviour on a GameObject, driven by the World.
//
// Lifecycle: Awake once when its object is first active; OnEnable / OnDisable as the component's
// enabled flag and its object's active-in-hierarchy change; Start once before its first Update;
// Update every frame, FixedUpdate every fixed step, LateUpdate after the animators; OnDestroy
// when destroyed (at the end of the frame). Routines it started end when its object is
// deactivated or destroyed. Trigger callbacks reach the components of a collider's object and of
// its body's object.
//
// Every concrete component names itself with RIPOSTE_COMPONENT(Type), which gives it its type
// name (the content key) and a copy for template instances.
#include "engine/core/Lifetime.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;
class CloneMap;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    /// The enabled flag of this component (its object may still be inactive).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    /// True once Destroy was asked for this component or its object (it goes at the frame's end).
    bool destroyed() const;
    /// A watch that expires when this component is freed: events drop the handlers it owns, and
    /// a Ref<T> to it reads null.
    LifetimeWatch lifetime() const { return lifetime_.Watch(); }

    /// Registered type name ("Data", "Rigidbody2D").
    virtual std::string_view TypeName() const = 0;
    /// A copy of this component's settings, not yet on any object (template instances).
    virtual std::unique_ptr<Component> Clone() const = 0;

    /// After a copy of an object tree is made: point references into the original tree at the
    /// copy's parts (`map` leaves references outside the tree as they are).
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    /// The per-frame phases the world runs the component in; each class says which it has
    /// code for (RIPOSTE_COMPONENT), so the world calls no empty method.
    enum class Phase { FixedUpdate, Update, LateUpdate };
    static constexpr size_t kPhaseCount = 3;
    virtual unsigned RunPhases() const { return (1u << kPhaseCount) - 1; }
    /// The phases class T overrides: a bit (1 << Phase) for each.
    template <class T>
    static constexpr unsigned PhasesOf() {
        using Base = void (Component::*)();
        return (std::is_same_v<decltype(&T::FixedUpdate), Base> ? 0u : 1u << static_cast<unsigned>(Phase::FixedUpdate)) |
               (std::is_same_v<decltype(&T::Update), Base> ? 0u : 1u << static_cast<unsigned>(Phase::Update)) |
               (std::is_same_v<decltype(&T::LateUpdate), Base> ? 0u : 1u << static_cast<unsigned>(Phase::LateUpdate));
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    /// The component whose code the engine is running now: a lifecycle call, an update, a trigger
    /// callback, a routine, an animator's update and its events, a handler wired in content. Null
    /// between calls (a key's callback, for instance). Traces name it as the raiser of a channel.
    static const Component* Acting() { return acting_; }
    /// Makes `c` the acting component for the guard's lifetime; the outer one comes back after.
    class ActingScope {
    public:
        explicit ActingScope(const Component* c) : outer_(acting_) { acting_ = c; }
        ~ActingScope() { acting_ = outer_; }
        ActingScope(const ActingScope&) = delete;
        ActingScope& operator=(const ActingScope&) = delete;

    private:
        const Component* outer_;
    };

protected:
    // A copy keeps the settings (enabled flag and derived fields) and none of the engine's
    // bookkeeping: it belongs to no object until added to one.
    Component(const Component& o) : enabled_(o.enabled_) {}

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;      // OnEnable has run and OnDisable has not
    bool destroyed_ = false;    // destroy requested
    std::array<int, kPhaseCount> phaseSlots_{-1, -1, -1};  // slots in the world's phase lists
    Lifetime lifetime_;

    static inline thread_local const Component* acting_ = nullptr;  // one world per thread
};

}  // namespace engine

/// Inside a component class: its type name and its template copy.
#define RIPOSTE_COMPONENT(Type)                                                              \
public:                                                                                      \
    static constexpr std::string_view StaticTypeName() { return #Type; }                     \
    std::string_view TypeName() const override { return StaticTypeName(); }                  \
    std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); } \
    unsigned RunPhases() const override { return ::engine::Component::PhasesOf<Type>(); }    \
                                                                                             \
private:
