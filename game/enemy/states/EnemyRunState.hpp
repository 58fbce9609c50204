#pragma once
// EnemyRunState: the boss runs at the player and, deciding every runDecisionInterval (0.3 s) of
// game time, drops to a walk once it is within runDistance (100 units).
#include "game/enemy/states/EnemyDecisionState.hpp"

namespace game {

class EnemyRunState : public EnemyDecisionState {
public:
    explicit EnemyRunState(engine::Random random);

    void OnEnter(Enemy& enemy) override;
    void LogicUpdate() override;
    void PhyscisUpdate() override;

private:
    bool CanMove() const;
};

}  // namespace game
