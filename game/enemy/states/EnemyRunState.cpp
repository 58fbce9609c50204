/*
 * Drives the boss at running speed toward its target: OnEnter fixes the direction, PhyscisUpdate
 * moves the body through FollowTarget, and LogicUpdate compares the distance whenever the timer is
 * due.
 */
#include "game/enemy/states/EnemyRunState.hpp"

#include "game/enemy/Enemy.hpp"

namespace game {

EnemyRunState::EnemyRunState(engine::Random random) : EnemyDecisionState(&Enemy::runDecisionInterval, random) {}

void EnemyRunState::OnEnter(Enemy& enemy) {
    currentEnemy = &enemy;
    enemy.StopBody();
    enemy.currentSpeed = enemy.runSpeed;
    // Front set and back clear is the pair FollowTarget reads as toward the target; with both set
    // it would not move the body.
    enemy.front = true;
    enemy.back = false;
    enemy.SetBool("walkFront", true);
    enemy.SetBool("walkBack", false);
    enemy.SetBool("runFront", true);
    enemy.SetBool("runBack", false);
    RestartDecisionTimer();
    if (enemy.isDead) enemy.SetBool("isDead", true);
}

void EnemyRunState::LogicUpdate() {
    Enemy& e = *currentEnemy;
    e.SetGroundParameter();
    if (e.isHurt) {
        e.SwitchState(NPCstate::hurt);
        return;
    }
    // Unlike the walk, the run does not fall back to idle when the player is lost: the state
    // holds, the timer stands still and FollowTarget leaves the velocity as it is.
    if (!e.FoundPlayer()) return;
    if (e.isFrozen || !e.target) return;
    const float d = e.DistanceToTarget();
    if (!DecisionDue()) return;
    RestartDecisionTimer();
    e.FilpTo(e.TargetTransform());
    // The walk goes on toward the player, since front is set.
    if (d <= e.runDistance) e.SwitchState(NPCstate::move);
    e.WallCheck();
}

void EnemyRunState::PhyscisUpdate() { FollowTarget(CanMove()); }

// Stricter than the walk's test: an evade, a heavy move or a spell also holds the run back.
bool EnemyRunState::CanMove() const {
    const Enemy& e = *currentEnemy;
    return !(e.isHurt || e.isEvade || e.isDead || e.isAttack || e.isHeavyAttack || e.isFrozen || e.isSpell);
}

}  // namespace game
