/*
 * Stops the boss, raises isAttack and draws one of six guard choices, then waits for isAttack to
 * fall. Each choice fires a trigger, and all but "slashGuard2" also push the body, which starts
 * from rest because it was stopped first.
 */
#include "game/enemy/states/EnemyParryState.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/enemy/Enemy.hpp"

namespace game {

void EnemyParryState::OnEnter(Enemy& enemy) {
    currentEnemy = &enemy;
    engine::Log::Info("进入parry状态", &enemy.gameObject());
    enemy.currentSpeed = 0.0f;
    enemy.StopBody();
    enemy.isAttack = true;
    enemy.SetBool("isAttack", true);
    // The sign for the pushes: with faceDir −1 and an appelForce of 10, f * appelForce is −10,
    // forward for that facing, and −f * appelForce is 10, backward.
    const float f = static_cast<float>(enemy.faceDir);
    // Has to come before the draw, as a reset afterwards could take back the trigger just set.
    enemy.ResetMoveTriggers();
    // There is no first-form jab guard: two draws give "jabGuard2", forward or backward.
    switch (rand.Next(0, 6)) {
        case 0:
            enemy.SetTrigger("slashGuard1");
            enemy.Push({-f * enemy.hurtForce, 0.0f});
            break;
        case 1:
            enemy.SetTrigger("standGuard1");
            enemy.Push({f * enemy.appelForce, 0.0f});
            break;
        case 2:
            enemy.SetTrigger("jabGuard2");
            enemy.Push({f * enemy.appelForce, 0.0f});
            break;
        case 3:
            enemy.SetTrigger("slashGuard2");
            enemy.RaiseHurtBoxAfter(enemy.guardRaiseHurtBoxSeconds);
            break;
        case 4:
            enemy.SetTrigger("standGuard2");
            enemy.Push({-f * enemy.appelForce, 0.0f});
            break;
        default:
            enemy.SetTrigger("jabGuard2");
            enemy.Push({-f * enemy.appelForce, 0.0f});
            break;
    }
    enemy.AnnounceGuard();
}

void EnemyParryState::LogicUpdate() {
    Enemy& e = *currentEnemy;
    e.SetGroundParameter();
    // The stagger is tested first, so a boss hurt in the frame its guard ends goes to hurt, not
    // idle.
    if (e.isHurt) e.SwitchState(NPCstate::hurt);
    else if (!e.isAttack) e.SwitchState(NPCstate::idle);
}

void EnemyParryState::OnExit() { currentEnemy->isPlayerAttack = false; }

}  // namespace game
