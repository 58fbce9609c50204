#pragma once
// Animator: plays an AnimatorController on its object. Game code writes parameters (usually every
// frame) and fires triggers; once per frame, after the routines, the animation subsystem advances
// every animator by the frame's game time × `speed`: it takes at most one transition (consuming
// its triggers), runs the state hooks (exit of the old state, enter of the new, update of the
// current), poses the body parts from the current clip — every property that some clip of the
// controller animates and this one does not goes back to its rest value — and fires the clip
// events crossed during the frame.
//
// The rest values are the parts' values when the animator binds (on Awake), which for an object
// made from a template are the template's values.
#include "engine/animation/AnimatorController.hpp"
#include "engine/animation/StateMachineBehaviour.hpp"
#include "engine/core/Component.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class SpriteTarget;

class Animator : public Component {
    RIPOSTE_COMPONENT(Animator)
public:
    const AnimatorController* controller = nullptr;  // shared asset; bound on Awake
    float speed = 1.0f;  // playback rate; 0 holds the pose (hooks still update), below 0 acts as 0

    Animator() = default;
    /// A copy has the settings (controller, speed) and binds to its own object when it wakes.
    Animator(const Animator& o) : Component(o), controller(o.controller), speed(o.speed) {}
    ~Animator() override;

    /// Parameters by name. An unknown name or a parameter of another type is logged once per
    /// name and otherwise ignored (reads give false / 0). GetBool also reads a trigger.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Switches to `state` at `normalizedTime` on the next animator update, restarting it when it
    /// is already current (its hooks exit and enter again). Only layer 0 exists; −1 means it too.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    /// Parameters back to their defaults and triggers cleared now, the parts back to their rest
    /// pose now, and the default state from its start on the next update.
    void Rebind();

    /// The current state (before the first update: the state about to be entered).
    AnimatorStateInfo currentState() const;
    std::string_view currentStateName() const { return currentState().name; }
    float normalizedTime() const { return currentState().normalizedTime; }
    /// Clip seconds of the current state's clip.
    float currentStateLength() const { return currentState().length; }

    /// Resolves the controller against this object's tree: body parts, sprite targets, hooks and
    /// the receivers of every clip event. Returns the problems found (empty: bound and ready);
    /// an animator with problems stays still. Awake binds, and so does the next update, Play or
    /// parameter write after `controller` changed; problems found then are logged.
    std::vector<std::string> Bind();
    bool bound() const { return bound_; }

    /// One animator update of `dt` game seconds (the animation subsystem calls it).
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One property some clip animates, resolved on this object's tree, with its rest value.
    struct BoundProperty {
        AnimatedProperty property = AnimatedProperty::Position;
        GameObject* object = nullptr;
        SpriteTarget* sprite = nullptr;  // sprite tracks only
        Vec2 restVector;                 // position or scale
        float restRotation = 0.0f;
        bool restActive = true;
        std::string restSprite;
    };

    // Binds (logging the problems) when `controller` changed since the last Bind; true when bound.
    bool Ready();
    // True while every bound part is still the one found at its path (checks only after frees).
    bool PartsInPlace();
    int ParameterToWrite(std::string_view name, AnimatorParameterType type);
    int Parameter(std::string_view name, AnimatorParameterType type, bool reading = false) const;
    AnimatorStateInfo StateInfo(int state) const;
    int ChooseTransition() const;
    bool Holds(const AnimatorCondition& c) const;
    bool ExitTimeReached(float exitTime) const;
    void Enter(int state, float normalizedTime);
    void Sample();
    void Restore(const BoundProperty& p);
    void FireEvents(double from, double to, bool includeFrom);
    void SendEvent(const ClipEvent& e);

    std::vector<AnimatorValue> values_;
    std::vector<BoundProperty> properties_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> hooks_;  // per state
    int state_ = -1;              // current state; −1 until the first update enters one
    int pending_ = -1;            // state asked for by Play / Rebind / binding
    float pendingTime_ = 0.0f;    // its normalised start time
    double time_ = 0.0;           // clip seconds played in the current state, not wrapped
    double previousTime_ = 0.0;   // time_ before the last update's advance
    const AnimatorController* boundTo_ = nullptr;  // the controller the last Bind used; the one that runs
    bool bound_ = false;
    uint64_t partsCheckedAt_ = 0;  // the world's freed count when the parts were last known good
    bool registered_ = false;     // in the animation subsystem's list
    bool advancing_ = false;      // inside Advance (hooks and events run from there)
    mutable std::vector<std::string> warned_;  // parameter names already logged
};

}  // namespace engine
