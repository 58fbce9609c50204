/*
 * Plays the defeat sequence as one routine: a pause, a fade to black, a sound, a second pause and
 * an image. The fade panel's enabled state also serves as the mark that the sequence has got under
 * way. Start has to switch the panel off first, or a trigger would be refused. References left
 * unset are skipped, and the timing stays the same.
 */
#include "game/screens/BattleLoseEffect.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Image.hpp"
#include "game/channels/AudioEvent.hpp"

#include <algorithm>

namespace game {

RIPOSTE_REFLECT(BattleLoseEffect, t) {
    t.Field("fadePanel", &BattleLoseEffect::fadePanel);
    t.Field("gameOverImage", &BattleLoseEffect::gameOverImage);
    t.Field("fadeDuration", &BattleLoseEffect::fadeDuration);
    t.Field("audioEvent", &BattleLoseEffect::audioEvent);
    t.Field("baizhenClip", &BattleLoseEffect::baizhenClip);
    t.Operation("TriggerGameOver", &BattleLoseEffect::TriggerGameOver);
}

void BattleLoseEffect::Start() {
    if (fadePanel) fadePanel->SetEnabled(false);
    if (gameOverImage) gameOverImage->SetEnabled(false);
}

void BattleLoseEffect::TriggerGameOver() {
    if (fadePanel && fadePanel->enabled()) return;
    StartRoutine(GameOverRoutine());
}

engine::Routine BattleLoseEffect::GameOverRoutine() {
    RIPOSTE_TRACE("defeat", "step", "start");
    co_await engine::WaitRealtime(2.0f);
    RIPOSTE_TRACE("defeat", "step", "darken");
    // From here on further triggers are refused. The loop's first pass sets alpha to 0 before the
    // routine yields, so the panel does not flash in its old colour.
    if (fadePanel) fadePanel->SetEnabled(true);
    // Game time: the darkening holds while the world is stopped.
    for (float timer = 0.0f; timer < fadeDuration; timer += engine::Time::deltaTime()) {
        // 1.5 s into a 3 s fade the alpha is 0.5. A duration of 0 does not enter the loop, so
        // there is no division by zero.
        if (fadePanel) fadePanel->color = engine::Color{0, 0, 0, std::clamp(timer / fadeDuration, 0.0f, 1.0f)};
        co_await engine::NextFrame();
    }
    RIPOSTE_TRACE("defeat", "step", "sound");
    if (audioEvent) audioEvent->RaisedEvent(baizhenClip);
    co_await engine::WaitRealtime(1.2f);
    if (gameOverImage) gameOverImage->SetEnabled(true);
    RIPOSTE_TRACE("defeat", "step", "image");
}

}  // namespace game
