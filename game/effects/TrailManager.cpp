/*
 * Registers an empty component, with no fields or operations to wire.
 */
#include "game/effects/TrailManager.hpp"

#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(TrailManager, t) {}

}  // namespace game
