/*
 * Traces a raise, then calls one of two separate handler lists.
 */
#include "game/channels/VoidEvent.hpp"

#include "engine/assets/Asset.hpp"
#include "game/channels/ChannelTrace.hpp"

namespace game {

void VoidEvent::RaisedEvent() {
    RIPOSTE_TRACE_CHANNEL("RaisedEvent");
    OnEventRaised.Invoke();
}

void VoidEvent::HeavyAttackRaisedEvent() {
    // Both lists share one channel path, so the operation name is what tells a heavy raise from an
    // ordinary one.
    RIPOSTE_TRACE_CHANNEL("HeavyAttackRaisedEvent");
    OnHeavyAttackEventRaised.Invoke();
}

RIPOSTE_REFLECT(VoidEvent, t) {
    t.Operation("RaisedEvent", &VoidEvent::RaisedEvent);
    t.Operation("HeavyAttackRaisedEvent", &VoidEvent::HeavyAttackRaisedEvent);
}
RIPOSTE_ASSET(VoidEvent);

}  // namespace game
