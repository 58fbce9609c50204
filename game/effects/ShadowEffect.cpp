#include "game/effects/ShadowEffect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/effects/SpriteColor.hpp"

namespace game {

RIPOSTE_REFLECT(ShadowEffect, t) {
    t.Field("fadeDuration", &ShadowEffect::fadeDuration, engine::reflect::NonNegative());
    t.Operation("SetUp", &ShadowEffect::SetUp);
}

void ShadowEffect::Awake() {
    _renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    _propBlock.Clear();
}

void ShadowEffect::OnEnable() { SetAlpha(kShownAlpha); }

void ShadowEffect::SetAlpha(float alpha) {
    if (_renderer) WriteSpriteColor(*_renderer, _propBlock, {1.0f, 1.0f, 1.0f, alpha});
}

void ShadowEffect::SetUp(engine::Transform* player) {
    gameObject().SetActive(true);
    if (!player || !isActiveAndEnabled()) return;  // under an inactive parent nothing can show
    transform().SetPosition(player->position());
    transform().localScale = player->localScale;
    StopAllRoutines();  // a second dodge restarts the fade rather than racing the first
    StartRoutine(FadeOut());
}

engine::Routine ShadowEffect::FadeOut() {
    float timer = 0.0f;
    while (timer < fadeDuration) {
        timer += engine::Time::deltaTime();  // game time: slow motion holds the after-image longer
        SetAlpha(1.0f - engine::Mathf::Clamp01(timer / fadeDuration));
        co_await engine::NextFrame();
    }
    gameObject().SetActive(false);
}

}  // namespace game
