#include "game/enemy/states/EnemyEvadeState.hpp"

#include "game/combat/Data.hpp"
#include "game/enemy/Enemy.hpp"

namespace game {

void EnemyEvadeState::OnEnter(Enemy& enemy) {
    currentEnemy = &enemy;
    // A staggered boss cannot evade: the state is left within this very switch.
    if (enemy.isHurt) {
        enemy.SwitchState(NPCstate::idle);
        return;
    }
    enemy.currentSpeed = 0.0f;
    enemy.isEvade = true;
    enemy.StopBody();
    enemy.ClearWalkParameters();
    enemy.SetBool("isAttack", false);
    if (!enemy.target || enemy.isHurt) return;
    enemy.SetBool("isEvade", true);
    if (enemy.data) enemy.data->RestartInvulnerability();  // counted down by Data on real time
}

void EnemyEvadeState::LogicUpdate() {
    Enemy& e = *currentEnemy;
    e.SetGroundParameter();
    if (e.isHurt) {
        e.SwitchState(NPCstate::hurt);
    } else if (!e.isEvade) {
        e.SetBool("isEvade", false);
        e.FilpTo(e.TargetTransform());
        e.SwitchState(NPCstate::idle);
    }
}

void EnemyEvadeState::OnExit() {
    Enemy& e = *currentEnemy;
    e.StopBody();
    e.isEvade = false;
    e.isPlayerAttack = false;
}

}  // namespace game
