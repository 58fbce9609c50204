/*
 * Makes the scene descriptor's two fields, and its scene types by name, available to reflection;
 * it holds data only.
 */
#include "game/channels/GameSceneEvent.hpp"

#include "engine/assets/Asset.hpp"

namespace game {

RIPOSTE_ENUM(SceneType, {"Location", SceneType::Location}, {"Menu", SceneType::Menu});
RIPOSTE_REFLECT(GameSceneEvent, t) {
    t.Field("sceneType", &GameSceneEvent::sceneType);
    t.Field("sceneReference", &GameSceneEvent::sceneReference);
}
RIPOSTE_ASSET(GameSceneEvent);

}  // namespace game
