/*
 * Puts the boss into a stagger by dropping its action flags and firing a single trigger, then
 * waits in LogicUpdate for isHurt to fall.
 */
#include "game/enemy/states/EnemyHurtState.hpp"

#include "engine/core/Time.hpp"
#include "game/enemy/Enemy.hpp"

namespace game {

void EnemyHurtState::OnEnter(Enemy& enemy) {
    currentEnemy = &enemy;
    enemy.StopBody();
    waitHurtTimer = waitHurtInterval;
    // A heavy move is not interrupted: no flag, no trigger.
    if (enemy.isHeavyAttack) return;
    enemy.isHurt = true;
    enemy.isAttack = false;
    enemy.isEvade = false;
    enemy.isSpell = false;
    enemy.SetBool("isAttack", false);
    enemy.ResetMoveTriggers();
    enemy.SetTrigger(enemy.isDead ? "death" : "hurt");
}

void EnemyHurtState::LogicUpdate() {
    Enemy& e = *currentEnemy;
    e.SetGroundParameter();
    waitHurtTimer -= engine::Time::deltaTime();
    // After the early return for a heavy move isHurt may not be set at all; the state then goes
    // back to idle on its first update.
    if (!e.isHurt) e.SwitchState(NPCstate::idle);
}

void EnemyHurtState::OnExit() { currentEnemy->isHurt = false; }

}  // namespace game
