/*
 * Plays three independent timed signs, each with its own clock. A start method sets the clock to
 * age 0 with a length and switches the pictures on. Update then draws each running sign from age /
 * length, advances the ages by game time and switches the pictures off when a clock runs out.
 * Starting a sign that is already running plays it again from the beginning. A null picture is
 * skipped while its clock runs on.
 */
#include "game/effects/AttackTell.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/channels/AudioEvent.hpp"
#include "game/effects/HitFeedback.hpp"

#include <cmath>
#include <numbers>

namespace game {

RIPOSTE_REFLECT(AttackTell, t) {
    t.Field("glint", &AttackTell::glint);
    // Must stay above zero, as must heavySeconds: Update divides a sign's age by its length.
    t.Field("glintSeconds", &AttackTell::glintSeconds, engine::reflect::Positive());
    t.Field("glintScale", &AttackTell::glintScale, engine::reflect::Positive());
    t.Field("heavyFlare", &AttackTell::heavyFlare);
    t.Field("heavyRing", &AttackTell::heavyRing);
    t.Field("heavySeconds", &AttackTell::heavySeconds, engine::reflect::Positive());
    t.Field("ringScale", &AttackTell::ringScale, engine::reflect::Positive());
    t.Field("heavyGlow", &AttackTell::heavyGlow);
    t.Field("heavyGlowSeconds", &AttackTell::heavyGlowSeconds, engine::reflect::NonNegative());
    t.Field("groundMark", &AttackTell::groundMark);
    t.Field("audioEvent", &AttackTell::audioEvent);
    t.Field("heavySound", &AttackTell::heavySound);
    t.Operation("Glint", &AttackTell::Glint);
    t.Operation("HeavyTell", &AttackTell::HeavyTell);
    t.Operation("GroundMark", &AttackTell::GroundMark);
    t.Operation("EndTells", &AttackTell::EndTells);
}

void AttackTell::Glint() {
    RIPOSTE_TRACE("tell", "object", gameObject().name, "sign", "glint");
    glint_ = {0.0f, glintSeconds};
    Show(glint, true);
}

void AttackTell::HeavyTell() {
    RIPOSTE_TRACE("tell", "object", gameObject().name, "sign", "heavy");
    heavy_ = {0.0f, heavySeconds};
    Show(heavyFlare, true);
    Show(heavyRing, true);
    // The sound goes out once per call, so a tell restarted midway is heard again.
    if (audioEvent && heavySound) audioEvent->RaisedEvent(heavySound);
    // The body glows red with it, a flash no ordinary blow shows.
    if (auto* body = gameObject().GetComponent<HitFeedback>()) body->FlashBody(heavyGlow, heavyGlowSeconds);
}

void AttackTell::GroundMark(float seconds) {
    RIPOSTE_TRACE("tell", "object", gameObject().name, "sign", "ground");
    mark_ = {0.0f, seconds > 0.0f ? seconds : 0.0f};
    // A zero or negative length switches the mark off, which also hides one left from an earlier
    // call.
    Show(groundMark, mark_.length > 0.0f);
}

void AttackTell::EndTells() {
    // A default clock has age -1, so Update neither draws these signs nor ends them a second time.
    glint_ = heavy_ = mark_ = {};
    Show(glint, false);
    Show(heavyFlare, false);
    Show(heavyRing, false);
    Show(groundMark, false);
}

void AttackTell::Show(engine::SpriteRenderer* picture, bool on) {
    if (picture) picture->gameObject().SetActive(on);
}

void AttackTell::Place(engine::SpriteRenderer* picture, float scale, float alpha) {
    if (!picture) return;
    picture->transform().localScale = {scale, scale};
    picture->color.a = alpha;
}

void AttackTell::Update() {
    const float dt = engine::Time::deltaTime();  // game time: the tell holds with its move
    constexpr float kPi = std::numbers::pi_v<float>;
    if (glint_.on()) {
        // Swells quickly, turns a little, and shrinks away: a sparkle rather than a lamp.
        const float t = glint_.age / glint_.length;
        // The square root brings the peak forward: the size is 0 at t = 0, the full glintScale at
        // t = 0.25 and back toward 0 at t = 1. A glint of 0.3 seconds is therefore largest after
        // 0.075 seconds.
        const float size = glintScale * std::sin(kPi * std::sqrt(t));
        Place(glint, size, 1.0f);
        if (glint) glint->transform().localRotation = 45.0f * t;
    }
    if (heavy_.on()) {
        const float t = heavy_.age / heavy_.length;
        // The flare flashes up at once and burns down; the ring runs out and thins.
        Place(heavyFlare, 1.0f + 0.3f * t, (1.0f - t) * (1.0f - t) * (0.75f + 0.25f * std::cos(6.0f * kPi * t)));
        // With ringScale 2.5 the ring starts at 0.625, has reached about 2.03 at half time and
        // slows toward 2.5.
        Place(heavyRing, ringScale * (0.25f + 0.75f * (1.0f - (1.0f - t) * (1.0f - t))), 1.0f - t);
    }
    if (mark_.on()) {
        const float t = mark_.age / mark_.length;
        const float spread = t < 0.5f ? t / 0.5f : 1.0f;
        // Both halves meet at 0.6, so nothing jumps at t = 0.5. The second half then runs two full
        // waves between 0.2 and 1.0.
        const float pulse = t < 0.5f ? 0.6f : 0.6f + 0.4f * std::sin(8.0f * kPi * (t - 0.5f));
        if (groundMark) {
            groundMark->transform().localScale = {0.3f + 0.7f * spread, 1.0f};
            // The last tenth fades the pulse out: at t = 0.95 half of it is left.
            groundMark->color.a = pulse * (t > 0.9f ? (1.0f - t) / 0.1f : 1.0f);
        }
    }
    // True on the frame a tell has run its length.
    auto ended = [dt](Showing& s) {
        // Ages move after the drawing above, so a fresh glint is first drawn at t = 0. Setting the
        // age below zero stops the clock, so each run reports its end once.
        if (!s.on()) return false;
        s.age += dt;
        if (s.age < s.length) return false;
        s.age = -1.0f;
        return true;
    };
    if (ended(glint_)) Show(glint, false);
    if (ended(heavy_)) {
        Show(heavyFlare, false);
        Show(heavyRing, false);
    }
    if (ended(mark_)) Show(groundMark, false);
}

}  // namespace game
