/*
 * Brackets the dodge state with invulnerability and ends the movement before the animation is
 * over. Entry caches the components that the later callbacks use.
 */
#include "game/player/hooks/DodgeFinish.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "game/combat/Data.hpp"
#include "game/player/Character.hpp"
#include "game/player/hooks/StateTime.hpp"

namespace game {

void DodgeFinish::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    _data = animator.gameObject().GetComponent<Data>();
    _character = animator.gameObject().GetComponent<Character>();
    // Held for the whole state whatever the counter says; the counter is left alone.
    if (_data) _data->invulnerable = true;
}

void DodgeFinish::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& state) {
    // Holds on every frame from 0.8 on, so the body is stopped again each time, not just once.
    if (!_character || StateTime(state) < kStop) return;
    _character->isEvade = false;
    _character->StopBody();
}

void DodgeFinish::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) {
    // Repeated here because the state may be left before 0.8, when the update has not yet cleared
    // it.
    if (_character) _character->isEvade = false;
    if (_data) _data->invulnerable = false;
    if (_character) _character->isPerfectDodge = false;
}

RIPOSTE_STATE_HOOK(DodgeFinish);

}  // namespace game
