/*
 * Fires the spell's trigger, then checks isSpell on every update and goes to idle once it has
 * fallen.
 */
#include "game/enemy/states/EnemySpellState.hpp"

#include "game/enemy/Enemy.hpp"

namespace game {

void EnemySpellState::OnEnter(Enemy& enemy) {
    currentEnemy = &enemy;
    enemy.currentSpeed = 0.0f;
    enemy.StopBody();
    enemy.isSpell = true;
    enemy.SetBool("isSpell", true);
    enemy.SetTrigger("solidStone");
}

void EnemySpellState::LogicUpdate() {
    Enemy& e = *currentEnemy;
    e.SetGroundParameter();
    // isHurt is not looked at, so this state does not break off into a stagger.
    if (!e.isSpell) e.SwitchState(NPCstate::idle);
    else e.StopBody();
}

}  // namespace game
