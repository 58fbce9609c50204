/*
 * Turns each request heard on the fade channel into one colour tween on the full-screen image,
 * listening only while the component is enabled.
 */
#include "game/screens/FadeCanvas.hpp"

#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Image.hpp"
#include "game/channels/FadeEvent.hpp"

namespace game {

RIPOSTE_REFLECT(FadeCanvas, t) {
    t.Field("fadeImage", &FadeCanvas::fadeImage);
    t.Field("fadeEvent", &FadeCanvas::fadeEvent);
}

void FadeCanvas::OnEnable() {
    if (fadeEvent) fadeEvent->OnEventRaised.Add(this, &FadeCanvas::OnFadeEvent);
}

void FadeCanvas::OnDisable() {
    if (fadeEvent) fadeEvent->OnEventRaised.Remove(this, &FadeCanvas::OnFadeEvent);
}

// The target colour alone decides the direction: one with alpha 0 clears the screen, one with
// alpha 1 covers it.
void FadeCanvas::OnFadeEvent(engine::Color targetColor, float duration, bool /*fadeIn*/) {
    if (!fadeImage) return;
    engine::TweenOptions options;
    options.unscaledTime = true;
    world().GetSubsystem<engine::TweenSystem>().BlendColor(*fadeImage, targetColor, duration, options);
}

}  // namespace game
