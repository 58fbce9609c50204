/*
 * Finds the character on entry and clears its reaction flags on exit.
 */
#include "game/player/hooks/DamageFinish.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "game/player/Character.hpp"

namespace game {

void DamageFinish::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    _character = animator.gameObject().GetComponent<Character>();
}

void DamageFinish::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) {
    if (!_character) return;
    _character->isHurt = false;
    // A hit can cut an attack off, and AttackFinish's exit leaves this flag as it is.
    _character->isAttack = false;
}

RIPOSTE_STATE_HOOK(DamageFinish);

}  // namespace game
