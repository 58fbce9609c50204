/*
 * Stops the boss, raises isAttack and fires one randomly drawn trigger, then reads the Enemy's
 * flags on every LogicUpdate to choose the next state.
 */
#include "game/enemy/states/EnemyAttackState.hpp"

#include "game/enemy/Enemy.hpp"

namespace game {

void EnemyAttackState::OnEnter(Enemy& enemy) {
    currentEnemy = &enemy;
    enemy.currentSpeed = 0.0f;
    enemy.StopBody();
    enemy.isAttack = true;
    enemy.SetBool("isAttack", true);
    if (!enemy.target || enemy.isDead || enemy.isEvade) return;
    enemy.isHeavyAttack = true;
    // The upper bound is exclusive: the draw gives 1, 2 or 3, and 3 falls to the default, the jab.
    switch (rand.Next(1, 4)) {
        case 1:
            enemy.SetTrigger("slash");
            enemy.RaiseHurtBoxAfter(enemy.attackRaiseHurtBoxSeconds);
            enemy.AnnounceAttack();
            break;
        case 2:
            enemy.SetTrigger("stand");
            enemy.AnnounceAttack();
            enemy.RaiseHurtBoxAfter(enemy.attackRaiseHurtBoxSeconds);
            break;
        default:
            enemy.SetTrigger("jab");
            enemy.AnnounceAttack();
            break;
    }
}

void EnemyAttackState::LogicUpdate() {
    Enemy& e = *currentEnemy;
    e.SetGroundParameter();
    e.StopBody();
    // The order decides when several hold: the end of the attack wins over a stagger, and a
    // stagger over an evade. OnEnter sets isHeavyAttack with each trigger, so an evade can come
    // only once that flag has been cleared.
    if (!e.isAttack || !e.FoundPlayer()) e.SwitchState(NPCstate::idle);
    else if (e.isHurt) e.SwitchState(NPCstate::hurt);
    else if (e.isPlayerAttack && !e.isHeavyAttack) e.SwitchState(NPCstate::evade);
}

void EnemyAttackState::OnExit() {
    Enemy& e = *currentEnemy;
    e.SetBool("isAttack", false);
    e.isAttack = false;
    e.isHeavyAttack = false;
    e.isPlayerAttack = false;
}

}  // namespace game
