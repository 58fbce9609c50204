#include "game/combat/StrongAttack.hpp"

#include "game/channels/VoidEvent.hpp"

namespace game {

void StrongAttack::OnEnable() {
    if (cameraShakeEvent) cameraShakeEvent->HeavyAttackRaisedEvent();
}

}  // namespace game
