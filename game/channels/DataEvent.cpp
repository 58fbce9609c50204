/*
 * Traces a health change, then passes it to the channel's handlers.
 */
#include "game/channels/DataEvent.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/core/GameObject.hpp"
#include "game/channels/ChannelTrace.hpp"

namespace game {

void DataEvent::OnHealthChange(HealthChange change) {
    // A change without a fighter is traced under an empty name and still raised, so handlers must
    // check the pointer.
    RIPOSTE_TRACE_CHANNEL("OnHealthChange", "object",
                          change.fighter ? std::string_view(change.fighter->name) : std::string_view(), "health",
                          change.health);
    onEventRaised.Invoke(change);
}

RIPOSTE_REFLECT(DataEvent, t) { t.Operation("OnHealthChange", &DataEvent::OnHealthChange); }
RIPOSTE_ASSET(DataEvent);

}  // namespace game
