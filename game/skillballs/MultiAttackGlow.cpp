/*
 * Awake records each child sprite's alpha and the object's full scale. LateUpdate then moves one
 * strength value toward the light's share of fullIntensity and derives both alpha and size from
 * it.
 */
#include "game/skillballs/MultiAttackGlow.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/skillballs/MultiAttack.hpp"

#include <algorithm>

namespace game {

RIPOSTE_REFLECT(MultiAttackGlow, t) {
    t.Field("light", &MultiAttackGlow::light);
    t.Field("fullIntensity", &MultiAttackGlow::fullIntensity);
    t.Field("restScale", &MultiAttackGlow::restScale);
    t.Field("fadeTime", &MultiAttackGlow::fadeTime, engine::reflect::NonNegative());
}

void MultiAttackGlow::Awake() {
    for (auto* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) layers_.push_back({r, r->color.a});
    fullScale_ = transform().localScale;
}

void MultiAttackGlow::LateUpdate() {
    const float target = light && fullIntensity > 0.0f ? engine::Mathf::Clamp01(light->intensity() / fullIntensity) : 0.0f;
    // With fadeTime 0.12 and a frame of 0.03 s the step is 0.25, so going from 0 to 1 takes four
    // frames; min and max below stop it at the target.
    const float step = fadeTime > 0.0f ? engine::Time::unscaledDeltaTime() / fadeTime : 1.0f;
    strength_ = target > strength_ ? std::min(target, strength_ + step) : std::max(target, strength_ - step);

    // At restScale 0.6, strength 0.5 gives 0.8 of full size.
    transform().localScale = fullScale_ * (restScale + (1.0f - restScale) * strength_);
    for (Layer& layer : layers_) {
        layer.renderer->color.a = layer.alpha * strength_;
        if (layer.renderer->enabled() != (strength_ > 0.0f)) layer.renderer->SetEnabled(strength_ > 0.0f);
    }
}

}  // namespace game
