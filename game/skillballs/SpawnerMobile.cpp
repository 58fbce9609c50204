/*
 * Reflects SpawnerMobile on top of Spawner's registration, adding no fields.
 */
#include "game/skillballs/SpawnerMobile.hpp"

#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(SpawnerMobile, t) { t.Base<Spawner>(); }

}  // namespace game
