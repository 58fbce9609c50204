#pragma once
// EnemyHurtState: the stagger (or, for a dead boss, the death reaction). It lasts while isHurt
// holds; the controller's OnHurt routines clear it 0.6 s of game time after they start.
#include "game/enemy/BaseState.hpp"

namespace game {

class EnemyHurtState : public BaseState {
public:
    /// Seconds of game time; the timer runs down during the stagger but decides nothing.
    float waitHurtInterval = 2.0f;
    float waitHurtTimer = 0.0f;

    void OnEnter(Enemy& enemy) override;
    void LogicUpdate() override;
    void PhyscisUpdate() override {}
    void OnExit() override;
};

}  // namespace game
