#include "game/channels/VoidEvent.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/core/Trace.hpp"

namespace game {

void VoidEvent::RaisedEvent() {
    RIPOSTE_TRACE("channel", "channel", assetPath, "operation", "RaisedEvent");
    OnEventRaised.Invoke();
}

void VoidEvent::HeavyAttackRaisedEvent() {
    RIPOSTE_TRACE("channel", "channel", assetPath, "operation", "HeavyAttackRaisedEvent");
    OnHeavyAttackEventRaised.Invoke();
}

RIPOSTE_REFLECT(VoidEvent, t) {
    t.Operation("RaisedEvent", &VoidEvent::RaisedEvent);
    t.Operation("HeavyAttackRaisedEvent", &VoidEvent::HeavyAttackRaisedEvent);
}
RIPOSTE_ASSET(VoidEvent);

}  // namespace game
