#include "game/enemy/states/EnemyIdleState.hpp"

#include "game/enemy/Enemy.hpp"

namespace game {

EnemyIdleState::EnemyIdleState(engine::Random random) : EnemyDecisionState(&Enemy::idleDecisionInterval, random) {}

void EnemyIdleState::OnEnter(Enemy& enemy) {
    currentEnemy = &enemy;
    enemy.currentSpeed = 0.0f;
    enemy.StopBody();
    enemy.ClearWalkParameters();
    RestartDecisionTimer();
}

void EnemyIdleState::LogicUpdate() {
    Enemy& e = *currentEnemy;
    e.SetGroundParameter();
    if (e.isHurt) {
        e.SwitchState(NPCstate::hurt);
        return;
    }
    // Out of sight, frozen, evading or training: the timer does not run.
    if (!e.FoundPlayer()) return;
    if (e.isFrozen || e.isEvade || e.trainingMode || !e.target) return;
    const float d = e.DistanceToTarget();
    if (!DecisionDue()) return;
    // A move still playing holds the decision; it is taken in the first frame after it ends.
    if (e.isAttack) return;
    RestartDecisionTimer();
    e.FilpTo(e.TargetTransform());
    if (d >= e.runDistance) {
        e.SwitchState(NPCstate::run);
        e.WallCheck();
    } else if (d >= e.walkDistance) {
        // The walk starts with whatever front and back hold; no wall check here.
        e.SwitchState(NPCstate::move);
    } else {
        e.SwitchState(NPCstate::combo);
        e.WallCheck();
    }
}

}  // namespace game
