#include "game/channels/DataEvent.hpp"

#include "engine/assets/Asset.hpp"

namespace game {

RIPOSTE_REFLECT(DataEvent, t) { t.Operation("OnHealthChange", &DataEvent::OnHealthChange); }
RIPOSTE_ASSET(DataEvent);

}  // namespace game
