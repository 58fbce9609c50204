/*
 * Ends a spell from the animation's side: the flag dropped on exit is what EnemySpellState and a
 * combo's spell step wait for.
 */
#include "game/enemy/hooks/EnemySpellFinish.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/enemy/Enemy.hpp"

namespace game {

void EnemySpellFinish::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    _enemy = animator.gameObject().GetComponent<Enemy>();
}

void EnemySpellFinish::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    // Comes before the check, so the bool goes off even when no Enemy was found.
    animator.SetBool("isSpell", false);
    if (!_enemy) return;
    _enemy->isSpell = false;
    if (_enemy->boxColl) _enemy->boxColl->SetEnabled(true);
}

RIPOSTE_STATE_HOOK(EnemySpellFinish);

}  // namespace game
