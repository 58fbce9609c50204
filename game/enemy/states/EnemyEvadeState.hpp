#pragma once
// EnemyEvadeState: the evade, played from the bool "isEvade", with a window of invulnerability
// from the boss's Data. It ends when the evade's hook clears isEvade, or in a stagger.
#include "engine/core/Random.hpp"
#include "game/enemy/BaseState.hpp"

namespace game {

class EnemyEvadeState : public BaseState {
public:
    /// Created with the state from the world seed; nothing draws from it.
    engine::Random rand;

    explicit EnemyEvadeState(engine::Random random) : rand(random) {}

    void OnEnter(Enemy& enemy) override;
    void LogicUpdate() override;
    void PhyscisUpdate() override {}
    void OnExit() override;
};

}  // namespace game
