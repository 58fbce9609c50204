#include "game/camera/LowHealthVignette.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/channels/DataEvent.hpp"

namespace game {

RIPOSTE_REFLECT(LowHealthVignette, t) {
    t.Field("intensity", &LowHealthVignette::intensity);
    t.Field("rounded", &LowHealthVignette::rounded);
    t.Field("dataEvent", &LowHealthVignette::dataEvent);
    t.Operation("LowHealthCameraEffect", &LowHealthVignette::LowHealthCameraEffect);
    t.Operation("BattleWinEffect", &LowHealthVignette::BattleWinEffect);
}

void LowHealthVignette::OnEnable() {
    if (dataEvent) dataEvent->onEventRaised.Add(this, &LowHealthVignette::LowHealthCameraEffect);
}

void LowHealthVignette::OnDisable() {
    if (dataEvent) dataEvent->onEventRaised.Remove(this, &LowHealthVignette::LowHealthCameraEffect);
}

void LowHealthVignette::LowHealthCameraEffect(HealthChange change) {
    // The boss's health changes arrive on the same channel.
    if (!change.fighter || !change.fighter->CompareTag("Player")) return;
    // Once on, it stays on: only the victory sequence clears it.
    if (change.health < change.maxHealth / kLowHealthDivisor) {
        intensity = kLowHealthIntensity;
        rounded = false;
    }
}

void LowHealthVignette::BattleWinEffect() {
    if (fadeRoutine_) StopRoutine(fadeRoutine_);
    intensity = kVictoryIntensity;
    rounded = true;
    fadeRoutine_ = StartRoutine(FadeVignette(kVictoryFade, kVictoryIntensity));
}

engine::Routine LowHealthVignette::FadeVignette(float duration, float startIntensity) {
    co_await engine::WaitRealtime(kVictoryHold);  // real time: the victory's slow motion does not stretch it
    float timer = 0.0f;
    while (timer < duration) {
        intensity = startIntensity * (1.0f - engine::Mathf::Clamp01(timer / duration));
        timer += engine::Time::deltaTime();  // game time: a pause holds the fade
        co_await engine::NextFrame();
    }
    fadeRoutine_ = {};
    intensity = 0.0f;
    rounded = false;
}

}  // namespace game
