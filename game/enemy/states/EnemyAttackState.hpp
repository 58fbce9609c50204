#pragma once
// EnemyAttackState: one of the three basic attacks ("slash", "stand", "jab"), chosen at random.
// It ends when the attack's hook clears isAttack, when the boss loses sight of the player or is
// hurt, or turns into an evade when the player attacks while no heavy move plays.
#include "engine/core/Random.hpp"
#include "game/enemy/BaseState.hpp"

namespace game {

class EnemyAttackState : public BaseState {
public:
    /// Created with the state from the world seed; picks the attack.
    engine::Random rand;

    explicit EnemyAttackState(engine::Random random) : rand(random) {}

    void OnEnter(Enemy& enemy) override;
    void LogicUpdate() override;
    void PhyscisUpdate() override {}
    void OnExit() override;
};

}  // namespace game
