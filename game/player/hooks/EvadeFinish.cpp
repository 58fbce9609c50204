/*
 * Switches invulnerability on at entry and off at exit, using the components cached on entry.
 */
#include "game/player/hooks/EvadeFinish.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "game/combat/Data.hpp"
#include "game/player/Character.hpp"

namespace game {

void EvadeFinish::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    _data = animator.gameObject().GetComponent<Data>();
    _character = animator.gameObject().GetComponent<Character>();
    if (_data) _data->invulnerable = true;
}

void EvadeFinish::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) {
    if (_character) _character->isEvade = false;
    if (_data) _data->invulnerable = false;
    // The slide is stopped only here, so the body keeps moving for the length of the state.
    if (_character) _character->StopBody();
}

RIPOSTE_STATE_HOOK(EvadeFinish);

}  // namespace game
