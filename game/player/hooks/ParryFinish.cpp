/*
 * Marks the parry move as an attack on entry, then releases the player by one of two routes in the
 * update: the normal end, which is reported, or an early opening, which is not.
 */
#include "game/player/hooks/ParryFinish.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "game/combat/Data.hpp"
#include "game/player/Character.hpp"
#include "game/player/hooks/StateTime.hpp"

namespace game {

void ParryFinish::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    _character = animator.gameObject().GetComponent<Character>();
    _data = animator.gameObject().GetComponent<Data>();
    if (_character) _character->isAttack = true;
}

void ParryFinish::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    if (!_character) return;
    Character& c = *_character;
    const float t = StateTime(state);
    // Tested before the counter opening, so the end is reported even after a parry: with isParry
    // set, 0.75 only frees the player, while 0.96 also reports.
    if (t >= kEnd || c.isHurt || c.isEvade || c.isDead) {
        animator.SetBool("isAttack", false);
        c.isAttack = false;
        c.ReportActionOver();
    } else if (t >= kCounterOpens && _data && _data->isParry) {
        // Free for the counter; the boss is not told, the player is still mid-move.
        animator.SetBool("isAttack", false);
        c.isAttack = false;
    }
}

void ParryFinish::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) {
    if (!_character) return;
    _character->isHurt = false;
    _character->isHeavyAttack = false;
}

RIPOSTE_STATE_HOOK(ParryFinish);

}  // namespace game
