/*
 * Registers the controller for reflection with Character as its base.
 */
#include "game/player/PlayerMobileController.hpp"

#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(PlayerMobileController, t) { t.Base<Character>(); }

}  // namespace game
