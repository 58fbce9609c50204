#pragma once
// EnemyParryState: one of the guard moves, chosen at random, with its push along the facing
// taken at entry. It ends when the guard's hook clears isAttack, or in a stagger.
#include "engine/core/Random.hpp"
#include "game/enemy/BaseState.hpp"

namespace game {

class EnemyParryState : public BaseState {
public:
    /// Created with the state from the world seed; picks the guard move.
    engine::Random rand;

    explicit EnemyParryState(engine::Random random) : rand(random) {}

    void OnEnter(Enemy& enemy) override;
    void LogicUpdate() override;
    void PhyscisUpdate() override {}
    void OnExit() override;
};

}  // namespace game
