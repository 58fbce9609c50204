/*
 * Takes a scene name through reflection and starts loading that scene in Awake.
 */
#include "game/flow/InitialLoad.hpp"

#include "engine/assets/SceneManager.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(InitialLoad, t) { t.Field("persistentScene", &InitialLoad::persistentScene); }

void InitialLoad::Awake() {
    RIPOSTE_TRACE("scene.load", "scene", persistentScene, "mode", "single");
    // The load runs asynchronously and its result is not kept, since no step here has to follow
    // it.
    world().GetSubsystem<engine::SceneManager>().LoadSceneAsync(persistentScene, engine::LoadSceneMode::Single);
}

}  // namespace game
