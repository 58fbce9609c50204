/*
 * Fades a label in with a coroutine that raises its alpha each frame; Start finds the label and
 * launches it.
 */
#include "game/screens/UIFadeIn.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>

namespace game {

RIPOSTE_REFLECT(UIFadeIn, t) { t.Field("fadeDuration", &UIFadeIn::fadeDuration); }

void UIFadeIn::Start() {
    targetText_ = gameObject().GetComponent<engine::Text>();
    if (!targetText_) {
        engine::Log::Error("未找到 Text 组件，请把 UIFadeIn 挂在带文本的物体上", &gameObject());
        return;
    }
    SetAlpha(0.0f);
    StartRoutine(FadeIn());
}

void UIFadeIn::SetAlpha(float alpha) { targetText_->color.a = alpha; }

// A duration of 0 skips the loop, and with it the division, and goes straight to opaque.
engine::Routine UIFadeIn::FadeIn() {
    for (float elapsed = 0.0f; elapsed < fadeDuration; elapsed += engine::Time::deltaTime()) {
        SetAlpha(std::clamp(elapsed / fadeDuration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    // The loop ends before writing a full 1: steps of 0.25 over 1 second write 0, 0.25, 0.5 and
    // 0.75.
    SetAlpha(1.0f);
}

}  // namespace game
