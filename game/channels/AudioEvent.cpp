#include "game/channels/AudioEvent.hpp"

#include "engine/assets/Asset.hpp"

namespace game {

RIPOSTE_REFLECT(AudioEvent, t) { t.Operation("RaisedEvent", &AudioEvent::RaisedEvent); }
RIPOSTE_ASSET(AudioEvent);

}  // namespace game
