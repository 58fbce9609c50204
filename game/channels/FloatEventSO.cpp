#include "game/channels/FloatEventSO.hpp"

#include "engine/assets/Asset.hpp"

namespace game {

RIPOSTE_REFLECT(FloatEventSO, t) { t.Operation("RaisedEvent", &FloatEventSO::RaisedEvent); }
RIPOSTE_ASSET(FloatEventSO);

}  // namespace game
