/*
 * Keeps the controller's attack flags in step with the animator, raising isAttack on entry and
 * clearing it with isHeavyAttack on exit.
 */
#include "game/enemy/hooks/EnemyAttackFinish.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "game/combat/Data.hpp"
#include "game/enemy/Enemy.hpp"

namespace game {

void EnemyAttackFinish::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    _enemy = animator.gameObject().GetComponent<Enemy>();
    if (_enemy) _enemy->isAttack = true;
}

void EnemyAttackFinish::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    // Uses the controller found on entry; without one, the animator's bool is left alone too.
    if (!_enemy) return;
    _enemy->SetHurtBoxOffset(Data::kRestingHurtBoxOffset);
    _enemy->isAttack = false;
    _enemy->isHeavyAttack = false;
    animator.SetBool("isAttack", false);
}

RIPOSTE_STATE_HOOK(EnemyAttackFinish);

}  // namespace game
