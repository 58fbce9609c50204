#include "game/effects/ResetBindPose.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(ResetBindPose, t) {}

void ResetBindPose::Start() { spriteSkin_ = gameObject().GetComponent("SpriteSkin"); }

}  // namespace game
