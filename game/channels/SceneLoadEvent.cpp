/*
 * Traces a scene request, then hands it to the handlers, which do the loading.
 */
#include "game/channels/SceneLoadEvent.hpp"

#include "engine/assets/Asset.hpp"
#include "game/channels/ChannelTrace.hpp"
#include "game/channels/GameSceneEvent.hpp"

namespace game {

void SceneLoadEvent::RaiseLoadRequestEvent(GameSceneEvent* SceneToGo, bool fadeScreen) {
    // A null descriptor is traced with an empty path and still goes out, so handlers must check
    // it.
    RIPOSTE_TRACE_CHANNEL("RaiseLoadRequestEvent", "scene",
                          SceneToGo ? std::string_view(SceneToGo->sceneReference.path) : std::string_view(), "fade", fadeScreen);
    LoadRequestEvent.Invoke(SceneToGo, fadeScreen);
}

RIPOSTE_REFLECT(SceneLoadEvent, t) { t.Operation("RaiseLoadRequestEvent", &SceneLoadEvent::RaiseLoadRequestEvent); }
RIPOSTE_ASSET(SceneLoadEvent);

}  // namespace game
