/*
 * Keeps the last parry flag it was handed as plain state, raising no event when it changes.
 */
#include "game/effects/ParryLight.hpp"

#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(ParryLight, t) {
    t.Field("isEffectActive", &ParryLight::isEffectActive);
    t.Operation("ActivateParryLight", &ParryLight::ActivateParryLight);
}

void ParryLight::ActivateParryLight(bool isParry) { isEffectActive = isParry; }

}  // namespace game
