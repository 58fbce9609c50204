#pragma once
// StateMachineBehaviour: a hook attached to a state of an animator controller. Each animator
// makes one instance per hook per state, so a hook may cache what it finds on entering. Exit of
// the old state runs before enter of the new one; update runs on every animator update while the
// state is current, after any enter, with the state's normalised time (above 1 once a clip that
// does not loop has played to its end).
//
// Hooks register by name in their source file, `RIPOSTE_STATE_HOOK(AttackFinish)`, and the
// controller names them ("hooks": [{ "type": "AttackFinish" }]). A hook with fields read from the
// controller registers them with RIPOSTE_REFLECT like any component.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Animator;

/// What a hook is told about its state.
struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0.0f;  // time in the state over the clip length; 1 = one play-through
    float length = 0.0f;          // clip seconds
    bool loop = false;
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    /// The state became current (after the old state's exit).
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    /// Once per animator update while the state is current.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    /// The state stops being current (a transition, Play or Rebind), also when interrupted.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    /// The normalised time at which this hook ends the move of its state on its own (the fighter
    /// free again), or below 0 when it ends it only as the state is left. Tools that describe a
    /// move (frame data) read it from a fresh instance.
    virtual float MoveEndTime() const { return -1.0f; }

    using Factory = std::unique_ptr<StateMachineBehaviour> (*)();
    struct Registration {
        std::string name;
        std::type_index type;
        Factory create;
    };
    /// Adds a hook type under `name`; a name registered twice is a build fault and aborts.
    static bool Register(std::string name, std::type_index type, Factory create);
    /// The hook type registered as `name`, or null.
    static const Registration* Find(std::string_view name);
};

}  // namespace engine

/// In the hook's source file, at namespace scope: registers `Type` under its own name.
#define RIPOSTE_STATE_HOOK(Type)                                                                  \
    [[maybe_unused]] static const bool riposteStateHook_##Type = ::engine::StateMachineBehaviour::Register( \
        #Type, typeid(Type), []() -> std::unique_ptr<::engine::StateMachineBehaviour> { return std::make_unique<Type>(); })
