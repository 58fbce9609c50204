#include "game/channels/SceneLoadEvent.hpp"

#include "engine/assets/Asset.hpp"

namespace game {

RIPOSTE_REFLECT(SceneLoadEvent, t) { t.Operation("RaiseLoadRequestEvent", &SceneLoadEvent::RaiseLoadRequestEvent); }
RIPOSTE_ASSET(SceneLoadEvent);

}  // namespace game
