/*
 * Registers a component that exposes no fields and no operations.
 */
#include "game/effects/ResetBindPose.hpp"

#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(ResetBindPose, t) {}

}  // namespace game
