/*
 * Turns a landed blow into a body flash, flying sparks and, for heavy blows, a hold of game time.
 * While enabled it listens to the fighter's Data; OnHitLanded only sets up colours, ages and the
 * contact point, and LateUpdate draws from them each frame until the ages run out. FlashBody feeds
 * the same flash state from outside, so the latest caller wins. Awake must run first, since it
 * gathers the body renderers, their blocks and the sparks' resting places.
 */
#include "game/effects/HitFeedback.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/combat/Attack.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/StrongAttack.hpp"
#include "game/effects/SpriteColor.hpp"
#include "game/settings/GameSettings.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

RIPOSTE_REFLECT(HitFeedback, t) {
    t.Field("flashSeconds", &HitFeedback::flashSeconds, engine::reflect::NonNegative());
    t.Field("hitStopSeconds", &HitFeedback::hitStopSeconds, engine::reflect::Between(0.0f, 0.5f));
    t.Field("sparkRoot", &HitFeedback::sparkRoot);
    t.Field("sparks", &HitFeedback::sparks);
    // Must stay above zero: LateUpdate divides the sparks' age by it.
    t.Field("sparkSeconds", &HitFeedback::sparkSeconds, engine::reflect::Positive());
    t.Field("sparkDistance", &HitFeedback::sparkDistance, engine::reflect::NonNegative());
}

namespace {

struct Bounds {
    engine::Vec2 min, max;
};

// World bounds of the first box collider on `object`; false when it has none.
bool BoxBounds(const engine::GameObject& object, Bounds& out) {
    const auto* box = object.GetComponent<engine::BoxCollider2D>();
    if (!box) return false;
    const engine::Vec2 h = box->size * 0.5f;
    // Starts inside out, so the first corner replaces both ends.
    out.min = {1e9f, 1e9f};
    out.max = {-1e9f, -1e9f};
    // All four corners are needed because a turned or mirrored object changes which corner is
    // lowest. A 2 by 2 box centred on its object and turned 45 degrees reaches about 1.41 to each
    // side, not 1.
    for (engine::Vec2 corner : {engine::Vec2{-h.x, -h.y}, engine::Vec2{h.x, -h.y}, engine::Vec2{h.x, h.y}, engine::Vec2{-h.x, h.y}}) {
        const engine::Vec2 p = object.transform.TransformPoint(box->offset + corner);
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return true;
}

// Fast at first, then settling: 0.5 gives 0.75. Expects 0 to 1; beyond 1 the result would fall
// again.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace

engine::Vec2 HitFeedback::ContactPoint(const engine::GameObject& hitBox, const engine::GameObject& fighter) {
    Bounds a, b;
    // Without a box on the hit side the fighter's position stands in; without one on the fighter,
    // the middle of the hit box does.
    if (!BoxBounds(hitBox, a)) return fighter.transform.position();
    if (!BoxBounds(fighter, b)) return (a.min + a.max) * 0.5f;
    const engine::Vec2 lo{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
    const engine::Vec2 hi{std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)};
    // On one axis, 0..4 and 3..7 overlap in 3..4 and give 3.5. For 0..2 and 6..8, lo is 6 and hi
    // is 2, so the middles 1 and 7 are averaged to 4. Touching edges count as an overlap.
    if (lo.x <= hi.x && lo.y <= hi.y) return (lo + hi) * 0.5f;
    return ((a.min + a.max) * 0.5f + (b.min + b.max) * 0.5f) * 0.5f;
}

void HitFeedback::Awake() {
    data_ = gameObject().GetComponent<Data>();
    GatherSpriteRenderers(gameObject(), body_, blocks_);
    sparkHomes_.clear();
    // A null spark still gets an entry, so the indices match `sparks`; LateUpdate relies on that,
    // so the list must not grow after Awake.
    for (engine::SpriteRenderer* s : sparks) sparkHomes_.push_back(s ? s->transform().localPosition : engine::Vec2{});
    if (sparkRoot) sparkRoot->SetActive(false);
}

void HitFeedback::OnEnable() {
    if (data_) data_->OnHitLanded.Add(this, &HitFeedback::OnHitLanded);
}

void HitFeedback::OnDisable() {
    if (data_) data_->OnHitLanded.Remove(this, &HitFeedback::OnHitLanded);
}

// Read at each blow, so a changed setting shows from the next hit.
float HitFeedback::Strength() const { return GameSettings::Of(world()).Fraction(setting_keys::kFlashStrength); }

void HitFeedback::FlashBody(engine::Color color, float seconds) {
    flashColor_ = color;
    flashLength_ = seconds;
    // A zero length means no flash, which also keeps LateUpdate from dividing by zero. If a flash
    // was on the body, LateUpdate then clears it.
    flashAge_ = seconds > 0.0f ? 0.0f : -1.0f;
}

void HitFeedback::OnHitLanded(const Attack& hitBox, int damage) {
    const float strength = Strength();
    FlashBody({1.0f, 1.0f, 1.0f, strength}, flashSeconds);
    sparkLevel_ = strength;
    // At strength 0 no new sparks start.
    if (sparkRoot && strength > 0.0f) {
        sparkAt_ = ContactPoint(hitBox.gameObject(), gameObject());
        sparkAge_ = 0.0f;
        sparkRoot->SetActive(true);
    }
    // Slow motion (a parry's, a knock-out's, the banner's) already lets a blow sink in.
    const bool heavy = hitBox.gameObject().GetComponent<StrongAttack>() != nullptr;
    if (heavy && hitStopSeconds > 0.0f && engine::Time::timeScale() >= 1.0f) {
        RIPOSTE_TRACE("hitstop", "object", gameObject().name, "seconds", hitStopSeconds, "damage", damage);
        engine::Time::HoldGameTime(hitStopSeconds);
    }
}

void HitFeedback::WriteFlash(engine::Color color) {
    for (size_t i = 0; i < body_.size(); ++i) {
        engine::SpriteRenderer& r = *body_[i];
        // The current block is read first so that only the flash colour changes and other
        // overrides on the renderer, such as a fade's alpha, are kept.
        r.GetPropertyBlock(blocks_[i]);
        blocks_[i].SetColor(engine::SpriteRenderer::kFlashProperty, color);
        r.SetPropertyBlock(blocks_[i]);
    }
}

void HitFeedback::LateUpdate() {
    const float dt = engine::Time::unscaledDeltaTime();  // real time: the flash plays through the hit-stop
    if (flashAge_ >= 0.0f) {
        const float t = flashAge_ / flashLength_;
        // Full until t = 0.5, then a straight fall: at t = 0.75 the level is 0.5.
        const float level = t < 0.5f ? 1.0f : std::max(0.0f, 2.0f * (1.0f - t));
        WriteFlash({flashColor_.r, flashColor_.g, flashColor_.b, flashColor_.a * level});
        flashing_ = true;
        flashAge_ += dt;
        if (flashAge_ >= flashLength_) flashAge_ = -1.0f;
    } else if (flashing_) {
        // The last drawn flash frame can still carry some tint, so one more write with alpha 0
        // clears it. `flashing_` limits this to a single frame.
        WriteFlash({1.0f, 1.0f, 1.0f, 0.0f});
        flashing_ = false;
    }
    if (sparkAge_ >= 0.0f && sparkRoot) {
        // Capped at 1 so the last frame draws the sparks fully faded before the root is switched
        // off.
        const float t = std::min(1.0f, sparkAge_ / sparkSeconds);
        // Set again every frame, so the burst stays at the contact point if a parent moves.
        sparkRoot->transform.SetPosition(sparkAt_);
        for (size_t i = 0; i < sparks.size(); ++i) {
            if (!sparks[i]) continue;
            engine::Transform& spark = sparks[i]->transform();
            const float angle = spark.localRotation * std::numbers::pi_v<float> / 180.0f;
            // Computed from the resting place each time, so nothing adds up between frames or
            // blows. A spark turned 90 degrees with distance 9 is 6.75 above its home at t = 0.5.
            spark.localPosition = sparkHomes_[i] + engine::Vec2{std::cos(angle), std::sin(angle)} * (sparkDistance * EaseOut(t));
            spark.localScale = {1.0f - 0.5f * t, 1.0f - 0.5f * t};
            sparks[i]->color.a = sparkLevel_ * (1.0f - t * t);
        }
        sparkAge_ += dt;
        if (t >= 1.0f) {
            sparkAge_ = -1.0f;
            sparkRoot->SetActive(false);
        }
    }
}

}  // namespace game
