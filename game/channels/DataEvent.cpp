#include "game/channels/DataEvent.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Trace.hpp"
#include "game/combat/Data.hpp"

namespace game {

void DataEvent::OnHealthChange(Data* data) {
    RIPOSTE_TRACE("channel", "channel", assetPath, "operation", "OnHealthChange", "object",
                  data ? std::string_view(data->gameObject().name) : std::string_view(), "health",
                  data ? data->currentHealth : 0.0f);
    onEventRaised.Invoke(data);
}

RIPOSTE_REFLECT(DataEvent, t) { t.Operation("OnHealthChange", &DataEvent::OnHealthChange); }
RIPOSTE_ASSET(DataEvent);

}  // namespace game
