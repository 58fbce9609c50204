#pragma once
// EnemyMoveState: the boss walks toward or away from the player and decides again every 0.3 s
// of game time: back off when close (50 or less), stand (up to 80), close in (up to 100), run.
#include "game/enemy/states/EnemyDecisionState.hpp"

namespace game {

class EnemyMoveState : public EnemyDecisionState {
public:
    explicit EnemyMoveState(engine::Random random) : EnemyDecisionState(0.3f, random) {}

    void OnEnter(Enemy& enemy) override;
    void LogicUpdate() override;
    void PhyscisUpdate() override;

private:
    bool CanMove() const;
};

}  // namespace game
