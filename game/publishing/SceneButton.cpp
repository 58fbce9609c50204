/*
 * Hands the configured build index, as it stands, to the world's scene manager, which loads that
 * scene asynchronously when the button's operation runs.
 */
#include "game/publishing/SceneButton.hpp"

#include "engine/assets/SceneManager.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(SceneButton, t) {
    t.Field("buildIndex", &SceneButton::buildIndex);
    t.Operation("Open", &SceneButton::Open);
}

void SceneButton::Open() { world().GetSubsystem<engine::SceneManager>().LoadSceneAsync(buildIndex); }

}  // namespace game
