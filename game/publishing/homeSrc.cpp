/*
 * Starts the level after the stored one, passing its number as a scene name, not a build index: a
 * stored 4 loads scene "5".
 */
#include "game/publishing/homeSrc.hpp"

#include "engine/assets/SceneManager.hpp"
#include "engine/core/SettingsSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

#include <string>

namespace game {

RIPOSTE_REFLECT(homeSrc, t) { t.Operation("开始游戏", &homeSrc::开始游戏); }

void homeSrc::开始游戏() {
    const int level = world().GetSubsystem<engine::SettingsSystem>().settings().GetInt("Level");
    world().GetSubsystem<engine::SceneManager>().LoadSceneAsync(std::to_string(level + 1));
}

}  // namespace game
