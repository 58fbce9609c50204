/*
 * Traces the amount before any handler runs, then passes it on as given, with no clamping to a
 * range.
 */
#include "game/channels/FloatEventSO.hpp"

#include "engine/assets/Asset.hpp"
#include "game/channels/ChannelTrace.hpp"

namespace game {

void FloatEventSO::RaisedEvent(float amount) {
    RIPOSTE_TRACE_CHANNEL("RaisedEvent", "amount", amount);
    OnEventRaised.Invoke(amount);
}

RIPOSTE_REFLECT(FloatEventSO, t) { t.Operation("RaisedEvent", &FloatEventSO::RaisedEvent); }
RIPOSTE_ASSET(FloatEventSO);

}  // namespace game
