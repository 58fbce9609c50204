/*
 * Keeps the boss's action flags in step with its animation: entering a state looks the Enemy up
 * again, and leaving it drops the flags that EnemyParryState and EnemyComboState wait on.
 */
#include "game/enemy/hooks/EnemyParryFinish.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/combat/Data.hpp"
#include "game/enemy/Enemy.hpp"

namespace game {

void EnemyParryFinish::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    _enemy = animator.gameObject().GetComponent<Enemy>();
    _data = animator.gameObject().GetComponent<Data>();
    if (_enemy) _enemy->isAttack = true;
}

void EnemyParryFinish::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (!_enemy) return;
    _enemy->isHurt = false;
    _enemy->isAttack = false;
    _enemy->isHeavyAttack = false;
    // The bool is cleared together with the flag, since EnemyParryState sets both on entry but
    // clears neither in its OnExit.
    animator.SetBool("isAttack", false);
    if (_enemy->boxColl) _enemy->boxColl->SetEnabled(true);
}

RIPOSTE_STATE_HOOK(EnemyParryFinish);

}  // namespace game
