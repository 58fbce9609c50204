/*
 * Clears the stagger flag when an evade animation starts, and the evade flags of both animator and
 * controller when it ends.
 */
#include "game/enemy/hooks/EnemyEvadeFinish.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "game/combat/Data.hpp"
#include "game/enemy/Enemy.hpp"

namespace game {

void EnemyEvadeFinish::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    _enemy = animator.gameObject().GetComponent<Enemy>();
    if (_enemy) _enemy->isHurt = false;
}

void EnemyEvadeFinish::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    // Comes before the controller check, so the bool clears even without an Enemy.
    animator.SetBool("isEvade", false);
    if (!_enemy) return;
    _enemy->isEvade = false;
    _enemy->SetHurtBoxOffset(Data::kRestingHurtBoxOffset);
}

RIPOSTE_STATE_HOOK(EnemyEvadeFinish);

}  // namespace game
