/*
 * Marks the character as attacking on entry, watches each frame for the condition that ends the
 * move, and clears the leftovers on exit. The heavy flag decides which interruptions count.
 */
#include "game/player/hooks/AttackFinish.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/combat/Data.hpp"
#include "game/player/Character.hpp"
#include "game/player/hooks/StateTime.hpp"

namespace game {

void AttackFinish::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    _character = animator.gameObject().GetComponent<Character>();
    if (_character) _character->isAttack = true;
}

void AttackFinish::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    if (!_character) return;
    Character& c = *_character;
    const bool atEnd = StateTime(state) >= kEnd;
    if (c.isHeavyAttack) {
        // At 0.3 of the state a hurt releases a plain attack below, but a heavy one stays here
        // until 0.95 or death.
        if (!(atEnd || c.isDead)) return;
        c.isAttack = false;
        c.isHeavyAttack = false;
        animator.SetBool("isAttack", false);
    } else {
        if (!(c.isHurt || c.isEvade || atEnd || c.isDead)) return;
        animator.SetBool("isAttack", false);
        // The character's flag must drop along with the animator's, or PlayerAnimation would copy
        // the old true back on its next update.
        c.isAttack = false;
    }
    // Tested every frame: the boss hears it again on every further frame in which it holds.
    c.ReportActionOver();
}

void AttackFinish::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    animator.SetBool("isAttack", false);
    if (!_character) return;
    _character->isHurt = false;
    _character->isHeavyAttack = false;
    // Undoes any shift of the hurt box, even if the state was left before its end.
    if (_character->boxColl) _character->boxColl->offset = Data::kRestingHurtBoxOffset;
}

RIPOSTE_STATE_HOOK(AttackFinish);

}  // namespace game
