#pragma once
// EnemyIdleState: the boss stands still and, every idleDecisionInterval (0.6 s) of game time,
// chooses by the distance to the player: run (runDistance, 100, or more), walk (walkDistance, 80,
// or more) or a combo (closer).
#include "game/enemy/states/EnemyDecisionState.hpp"

namespace game {

class EnemyIdleState : public EnemyDecisionState {
public:
    explicit EnemyIdleState(engine::Random random);

    void OnEnter(Enemy& enemy) override;
    void LogicUpdate() override;
    void PhyscisUpdate() override {}
};

}  // namespace game
