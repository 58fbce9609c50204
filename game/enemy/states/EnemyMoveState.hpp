#pragma once
// EnemyMoveState: the boss walks toward or away from the player and decides again every
// moveDecisionInterval (0.3 s) of game time: back off when close (closeDistance, 50, or less),
// stand (up to walkDistance, 80), close in (up to runDistance, 100), run.
#include "game/enemy/states/EnemyDecisionState.hpp"

namespace game {

class EnemyMoveState : public EnemyDecisionState {
public:
    explicit EnemyMoveState(engine::Random random);

    void OnEnter(Enemy& enemy) override;
    void LogicUpdate() override;
    void PhyscisUpdate() override;

private:
    bool CanMove() const;
};

}  // namespace game
