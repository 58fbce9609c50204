/*
 * Checks once, at Start, whether the persistent scene is loaded, and if it is not, starts an
 * asynchronous load of the start scene by index.
 */
#include "game/publishing/FlowGuard.hpp"

#include "engine/assets/SceneManager.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(FlowGuard, t) {
    t.Field("persistentScene", &FlowGuard::persistentScene);
    t.Field("startScene", &FlowGuard::startScene);
}

void FlowGuard::Start() {
    if (world().FindScene(persistentScene)) return;
    world().GetSubsystem<engine::SceneManager>().LoadSceneAsync(startScene);
}

}  // namespace game
