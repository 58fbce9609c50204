/*
 * Clears the hurt flag on exit, looking the character up then because no entry callback caches it.
 */
#include "game/player/hooks/HurtAnimation.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "game/player/Character.hpp"

namespace game {

void HurtAnimation::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (auto* c = animator.gameObject().GetComponent<Character>()) c->isHurt = false;
}

RIPOSTE_STATE_HOOK(HurtAnimation);

}  // namespace game
