#include "game/channels/FloatEventSO.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/core/Trace.hpp"

namespace game {

void FloatEventSO::RaisedEvent(float amount) {
    RIPOSTE_TRACE("channel", "channel", assetPath, "operation", "RaisedEvent", "amount", amount);
    OnEventRaised.Invoke(amount);
}

RIPOSTE_REFLECT(FloatEventSO, t) { t.Operation("RaisedEvent", &FloatEventSO::RaisedEvent); }
RIPOSTE_ASSET(FloatEventSO);

}  // namespace game
