/*
 * Raises the channel's heavy-attack event on every enable; with no channel assigned, nothing
 * happens.
 */
#include "game/combat/StrongAttack.hpp"

#include "engine/reflect/Reflect.hpp"
#include "game/channels/VoidEvent.hpp"

namespace game {

RIPOSTE_REFLECT(StrongAttack, t) { t.Field("cameraShakeEvent", &StrongAttack::cameraShakeEvent); }

void StrongAttack::OnEnable() {
    if (cameraShakeEvent) cameraShakeEvent->HeavyAttackRaisedEvent();
}

}  // namespace game
