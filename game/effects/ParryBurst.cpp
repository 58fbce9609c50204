/*
 * Draws a short burst of flash and sparks and a longer pulsing glow, both led by the ParryLight on
 * the same object. LateUpdate watches its active flag: the change from off to on starts the burst,
 * while the glow rises as long as the flag is set and sinks afterwards. The two run on separate
 * clocks, so the burst can end while the glow goes on. Burst can also be called directly, which
 * restarts a running burst.
 */
#include "game/effects/ParryBurst.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/effects/ParryLight.hpp"
#include "game/effects/SpriteColor.hpp"
#include "game/settings/GameSettings.hpp"

#include <cmath>
#include <numbers>

namespace game {

RIPOSTE_REFLECT(ParryBurst, t) {
    t.Field("fx", &ParryBurst::fx);
    t.Field("glow", &ParryBurst::glow);
    t.Field("flash", &ParryBurst::flash);
    t.Field("sparks", &ParryBurst::sparks);
    t.Field("burstDuration", &ParryBurst::burstDuration, engine::reflect::NonNegative());
    t.Field("flashScale", &ParryBurst::flashScale);
    t.Field("sparkDistance", &ParryBurst::sparkDistance);
    t.Field("glowAlpha", &ParryBurst::glowAlpha);
    t.Field("glowFade", &ParryBurst::glowFade);
    t.Field("pulsePeriod", &ParryBurst::pulsePeriod);
    t.Operation("Burst", &ParryBurst::Burst);
}

namespace {
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

void ParryBurst::Awake() {
    light_ = gameObject().GetComponent<ParryLight>();
    sparkHomes_.clear();
    // Null sparks get an entry too, keeping the indices in step with `sparks`.
    for (engine::SpriteRenderer* s : sparks) sparkHomes_.push_back(s ? s->transform().localPosition : engine::Vec2{});
    if (fx) fx->SetActive(false);
}

void ParryBurst::Burst() { burstTime_ = 0.0f; }

void ParryBurst::SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
    WriteSpriteColor(renderer, block_, {1.0f, 1.0f, 1.0f, alpha});
}

void ParryBurst::LateUpdate() {
    const float dt = engine::Time::unscaledDeltaTime();  // real time: the parry's slow motion must not stretch it
    const bool on = light_ && light_->isEffectActive;
    // Compares with the previous frame, so one activation gives one burst however long it lasts.
    if (on && !wasOn_) Burst();
    wasOn_ = on;

    // With glowFade 0.2 and a frame of 0.05 seconds the level moves by 0.25, so four frames light
    // it fully. A zero fade switches it in one frame.
    const float fadeStep = glowFade > 0.0f ? dt / glowFade : 1.0f;
    glowLevel_ = engine::Mathf::Clamp01(glowLevel_ + (on ? fadeStep : -fadeStep));
    // Returns to 0 once the glow is dark, so the next glow begins at the top of its pulse.
    pulseTime_ = glowLevel_ > 0.0f ? pulseTime_ + dt : 0.0f;
    // A zero burstDuration never counts as bursting, which also avoids the division by zero below.
    const bool bursting = burstTime_ >= 0.0f && burstTime_ < burstDuration;
    // The player's flash strength dims the flash and the sparks (at 0 they never show); the glow
    // stays, since it tells that the counter window is open.
    const float flashStrength = GameSettings::Of(world()).Fraction(setting_keys::kFlashStrength);
    const bool flashing = bursting && flashStrength > 0.0f;
    if (fx) fx->SetActive(flashing || glowLevel_ > 0.0f);

    if (glow) {
        // Swings between 1.0 and 0.6, lowest half a period in; without a period the glow is
        // steady.
        const float pulse = pulsePeriod > 0.0f ? 0.8f + 0.2f * std::cos(2.0f * std::numbers::pi_v<float> * pulseTime_ / pulsePeriod) : 1.0f;
        SetAlpha(*glow, glowAlpha * glowLevel_ * pulse);
    }
    const float t = bursting ? burstTime_ / burstDuration : 1.0f;
    if (flash) {
        // Grows from 0.5 to flashScale: with a scale of 3 it is 2.375 at t = 0.5.
        const float size = 0.5f + (flashScale - 0.5f) * EaseOut(t);
        flash->transform().localScale = {size, size};
        SetAlpha(*flash, flashing ? (1.0f - t) * flashStrength : 0.0f);
    }
    for (size_t i = 0; i < sparks.size(); ++i) {
        if (!sparks[i]) continue;
        engine::Transform& spark = sparks[i]->transform();
        const float angle = spark.localRotation * std::numbers::pi_v<float> / 180.0f;
        // Flies along the spark's own rotation, measured from its stored home so that repeated
        // bursts do not drift.
        spark.localPosition = sparkHomes_[i] + engine::Vec2{std::cos(angle), std::sin(angle)} * (sparkDistance * EaseOut(t));
        spark.localScale = {1.0f - 0.6f * t, 1.0f - 0.6f * t};
        SetAlpha(*sparks[i], flashing ? (1.0f - t * t) * flashStrength : 0.0f);
    }
    // Advanced after drawing, so a burst first shows at t = 0. Once past its length the clock goes
    // to -1 and rests there until the next Burst.
    if (burstTime_ >= 0.0f) burstTime_ = bursting ? burstTime_ + dt : -1.0f;
}

}  // namespace game
