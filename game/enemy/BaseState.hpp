#pragma once
// BaseState: one state of the boss's state machine, a plain object owned by the controller.
// The controller calls OnEnter when the state becomes current, LogicUpdate once per frame and
// PhyscisUpdate once per physics step while it is current, and OnExit when it stops being
// current. A state may switch the controller from OnEnter or LogicUpdate; the switch is immediate.

namespace game {

class Enemy;

class BaseState {
public:
    virtual ~BaseState() = default;

    /// The state becomes current; every state first stores `enemy` into currentEnemy.
    virtual void OnEnter(Enemy& enemy) = 0;
    /// Once per frame while current, after the controller's own frame step.
    virtual void LogicUpdate() = 0;
    /// Once per physics step while current.
    virtual void PhyscisUpdate() = 0;
    /// The state stops being current, or the controller is disabled.
    virtual void OnExit() = 0;

protected:
    Enemy* currentEnemy = nullptr;
};

}  // namespace game
