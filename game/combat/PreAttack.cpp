/*
 * Registers the component for reflection with no fields to list.
 */
#include "game/combat/PreAttack.hpp"

#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(PreAttack, t) {}

}  // namespace game
