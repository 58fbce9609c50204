/*
 * Sets the walking speed on entry and then splits the work: LogicUpdate chooses a direction or
 * another state when the timer is due, and PhyscisUpdate moves the body through FollowTarget.
 */
#include "game/enemy/states/EnemyMoveState.hpp"

#include "game/enemy/Enemy.hpp"

namespace game {

EnemyMoveState::EnemyMoveState(engine::Random random) : EnemyDecisionState(&Enemy::moveDecisionInterval, random) {}

void EnemyMoveState::OnEnter(Enemy& enemy) {
    currentEnemy = &enemy;
    enemy.StopBody();
    enemy.currentSpeed = enemy.walkSpeed;
    // Both or neither set: no walk until the first decision chooses one.
    if (enemy.front && !enemy.back) enemy.WalkFront();
    else if (enemy.back && !enemy.front) enemy.WalkBack();
    RestartDecisionTimer();
    if (enemy.isDead) enemy.SetBool("isDead", true);
}

void EnemyMoveState::LogicUpdate() {
    Enemy& e = *currentEnemy;
    e.SetGroundParameter();
    if (e.isHurt) {
        e.SwitchState(NPCstate::hurt);
        return;
    }
    if (!e.FoundPlayer() || e.isFrozen) {
        e.SwitchState(NPCstate::idle);
        return;
    }
    // Returns before DecisionDue, so during a spell the timer stands still and runs on afterwards.
    if (!e.target || e.isSpell) return;
    const float d = e.DistanceToTarget();
    if (!DecisionDue()) return;
    RestartDecisionTimer();
    e.FilpTo(e.TargetTransform());
    // Tested from near to far, each bound belonging to the nearer band: with 50, 80 and 100, a
    // distance of 80 stands, 90 walks closer and 101 runs.
    if (d <= e.closeDistance) e.WalkBack();
    else if (d <= e.walkDistance) e.SwitchState(NPCstate::idle);
    else if (d <= e.runDistance) e.WalkFront();
    else e.SwitchState(NPCstate::run);
    e.WallCheck();
}

void EnemyMoveState::PhyscisUpdate() { FollowTarget(CanMove()); }

bool EnemyMoveState::CanMove() const {
    const Enemy& e = *currentEnemy;
    return !(e.isHurt || e.isDead || e.isAttack || e.isFrozen);
}

}  // namespace game
