#include "game/effects/AlphaController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/effects/SpriteColor.hpp"

namespace game {

RIPOSTE_REFLECT(AlphaController, t) {
    t.Field("fadeDuration", &AlphaController::fadeDuration, engine::reflect::NonNegative());
    t.Field("RestoreFadeDuration", &AlphaController::RestoreFadeDuration, engine::reflect::NonNegative());
    t.Field("minAlpha", &AlphaController::minAlpha);
    t.Field("canFade", &AlphaController::canFade);
    t.Operation("StartFade", &AlphaController::StartFade);
    t.Operation("EndFade", &AlphaController::EndFade);
}

void AlphaController::Awake() { GatherSpriteRenderers(gameObject(), characterRenderers, propBlocks); }

// A flag saved in the scene does not start a fade.
void AlphaController::Start() { canFade = false; }

void AlphaController::Update() {
    if (canFade) StartRoutine(StartFadeAlpha());
}

void AlphaController::StartFade() { canFade = true; }

void AlphaController::EndFade() {
    canFade = false;
    StopAllRoutines();
    shownStep_ = 0.0f;
    StartRoutine(EndFadeAlpha());
}

void AlphaController::SetRendererAlpha(engine::SpriteRenderer& renderer, float alpha, int index) {
    // The override multiplies the renderer's colour: white keeps the sprite's own tint.
    WriteSpriteColor(renderer, propBlocks[static_cast<size_t>(index)], {1.0f, 1.0f, 1.0f, alpha});
}

void AlphaController::ShowFadeStep(float t) {
    if (t < shownStep_) return;
    shownStep_ = t;
    for (size_t i = 0; i < characterRenderers.size(); ++i) {
        const float a = characterRenderers[i]->color.a;
        SetRendererAlpha(*characterRenderers[i], a + (minAlpha - a) * t, static_cast<int>(i));
    }
}

engine::Routine AlphaController::StartFadeAlpha() {
    float timer = 0.0f;
    while (timer < fadeDuration) {
        timer += engine::Time::deltaTime();  // game time: slow motion stretches the fade-out
        ShowFadeStep(engine::Mathf::Clamp01(timer / fadeDuration));
        co_await engine::NextFrame();
    }
    co_await engine::WaitRealtime(kHoldTime);
    EndFade();
}

engine::Routine AlphaController::EndFadeAlpha() {
    float timer = 0.0f;
    while (timer < RestoreFadeDuration) {
        timer += engine::Time::unscaledDeltaTime();  // real time: back on time in slow motion or a pause
        const float alpha = kRestoreFrom + (1.0f - kRestoreFrom) * engine::Mathf::Clamp01(timer / RestoreFadeDuration);
        for (size_t i = 0; i < characterRenderers.size(); ++i) SetRendererAlpha(*characterRenderers[i], alpha, static_cast<int>(i));
        co_await engine::NextFrame();
    }
    // Without a restore time the loop never ran: the fighter must still end opaque.
    if (RestoreFadeDuration <= 0.0f)
        for (size_t i = 0; i < characterRenderers.size(); ++i) SetRendererAlpha(*characterRenderers[i], 1.0f, static_cast<int>(i));
}

}  // namespace game
