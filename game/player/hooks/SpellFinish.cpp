/*
 * Ends a spell when its state is left, whether it played out or was cut short.
 */
#include "game/player/hooks/SpellFinish.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/player/Character.hpp"

namespace game {

void SpellFinish::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    auto* c = animator.gameObject().GetComponent<Character>();
    if (!c) return;
    c->isSpell = false;
    // Done before the report, so the hurt box is already on when the action is declared over.
    if (c->boxColl) c->boxColl->SetEnabled(true);
    c->ReportActionOver();
}

RIPOSTE_STATE_HOOK(SpellFinish);

}  // namespace game
