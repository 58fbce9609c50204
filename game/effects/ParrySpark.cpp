/*
 * Lets scene events bind to SetupSpark by name, which ignores its arguments, and caches the
 * sibling ParryBurst once, on waking.
 */
#include "game/effects/ParrySpark.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/effects/ParryBurst.hpp"

namespace game {

RIPOSTE_REFLECT(ParrySpark, t) { t.Operation("SetupSpark", &ParrySpark::SetupSpark); }

void ParrySpark::Awake() { particleSys = gameObject().GetComponent<ParryBurst>(); }

void ParrySpark::SetupSpark(bool /*isParry*/, engine::Transform* /*character*/) {}

}  // namespace game
