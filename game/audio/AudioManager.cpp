/*
 * Connects the sound, volume and pause channels to the audio sources and mixers while the
 * component is enabled. OnEnable subscribes the handlers and OnDisable takes them off again.
 * Effect requests go to PlayOnChannel with the source of their channel, and volume work goes to
 * the mixer_volume functions. Music runs through two routines, FadeInMusic and FadeOutMusic, which
 * share BGMSource's volume and change it one step per frame.
 */
#include "game/audio/AudioManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/audio/MixerVolume.hpp"
#include "game/channels/AudioEvent.hpp"
#include "game/channels/FloatEventSO.hpp"
#include "game/channels/VoidEvent.hpp"
#include "game/settings/GameSettings.hpp"

namespace game {

using engine::AudioClip;
using engine::Mathf::Clamp01;
using engine::Time;

RIPOSTE_REFLECT(AudioManager, t) {
    t.Field("PlayerFXEvent", &AudioManager::PlayerFXEvent);
    t.Field("EnemyFXEvent", &AudioManager::EnemyFXEvent);
    t.Field("UIFXEvent", &AudioManager::UIFXEvent);
    t.Field("BGMEvent", &AudioManager::BGMEvent);
    t.Field("volumeEvent", &AudioManager::volumeEvent);
    t.Field("pauseEvent", &AudioManager::pauseEvent);
    t.Field("syncVolumeEvent", &AudioManager::syncVolumeEvent);
    t.Field("BGMSource", &AudioManager::BGMSource);
    t.Field("PlayerFXSource", &AudioManager::PlayerFXSource);
    t.Field("EnemyFXSource", &AudioManager::EnemyFXSource);
    t.Field("UIFXSource", &AudioManager::UIFXSource);
    t.Field("mixer", &AudioManager::mixer);
    t.Field("musicGroup", &AudioManager::musicGroup);
    t.Field("effectsGroup", &AudioManager::effectsGroup);
    // The three fade times are declared non-negative; a time of 0 is allowed and skips the fade
    // loop.
    t.Field("musicFadeInDuration", &AudioManager::musicFadeInDuration, engine::reflect::NonNegative());
    t.Field("playerStopFadeDuration", &AudioManager::playerStopFadeDuration, engine::reflect::NonNegative());
    t.Field("enemyStopFadeDuration", &AudioManager::enemyStopFadeDuration, engine::reflect::NonNegative());
    t.Field("musicStartVolume", &AudioManager::musicStartVolume);
    t.Field("musicVolume", &AudioManager::musicVolume);
    t.Operation("OnPlayerFXEvent", &AudioManager::OnPlayerFXEvent);
    t.Operation("OnEnemyFXEvent", &AudioManager::OnEnemyFXEvent);
    t.Operation("OnUIFXEvent", &AudioManager::OnUIFXEvent);
    t.Operation("OnBGMEvent", &AudioManager::OnBGMEvent);
    t.Operation("OnVolumeEvent", &AudioManager::OnVolumeEvent);
    t.Operation("OnPauseEvent", &AudioManager::OnPauseEvent);
    t.Operation("PlayerStopBGM", &AudioManager::PlayerStopBGM);
    t.Operation("EnemyStopBGM", &AudioManager::EnemyStopBGM);
}

void AudioManager::OnEnable() {
    // Sets the mixers at once; the subscription on the next line covers changes made while
    // enabled.
    mixer_volume::ApplySettings(world(), mixer, musicGroup, effectsGroup);
    GameSettings::Of(world()).onChanged.Add(this, &AudioManager::OnSettingChanged);
    // Each channel is optional: a null one is skipped here and again in OnDisable.
    if (PlayerFXEvent) PlayerFXEvent->onEventRaised.Add(this, &AudioManager::OnPlayerFXEvent);
    if (EnemyFXEvent) EnemyFXEvent->onEventRaised.Add(this, &AudioManager::OnEnemyFXEvent);
    if (UIFXEvent) UIFXEvent->onEventRaised.Add(this, &AudioManager::OnUIFXEvent);
    if (BGMEvent) BGMEvent->onEventRaised.Add(this, &AudioManager::OnBGMEvent);
    if (volumeEvent) volumeEvent->OnEventRaised.Add(this, &AudioManager::OnVolumeEvent);
    if (pauseEvent) pauseEvent->OnEventRaised.Add(this, &AudioManager::OnPauseEvent);
}

// Must mirror OnEnable pair by pair: a handler left behind would still be called while disabled,
// and the next enable would add it again. The channel fields must also stay the same in between,
// because Remove goes to whichever channel the field holds now.
void AudioManager::OnDisable() {
    GameSettings::Of(world()).onChanged.Remove(this, &AudioManager::OnSettingChanged);
    if (PlayerFXEvent) PlayerFXEvent->onEventRaised.Remove(this, &AudioManager::OnPlayerFXEvent);
    if (EnemyFXEvent) EnemyFXEvent->onEventRaised.Remove(this, &AudioManager::OnEnemyFXEvent);
    if (UIFXEvent) UIFXEvent->onEventRaised.Remove(this, &AudioManager::OnUIFXEvent);
    if (BGMEvent) BGMEvent->onEventRaised.Remove(this, &AudioManager::OnBGMEvent);
    if (volumeEvent) volumeEvent->OnEventRaised.Remove(this, &AudioManager::OnVolumeEvent);
    if (pauseEvent) pauseEvent->OnEventRaised.Remove(this, &AudioManager::OnPauseEvent);
}

void AudioManager::OnPlayerFXEvent(const AudioClip* clip) { PlayOnChannel(PlayerFXSource, clip); }
void AudioManager::OnEnemyFXEvent(const AudioClip* clip) { PlayOnChannel(EnemyFXSource, clip); }
void AudioManager::OnUIFXEvent(const AudioClip* clip) { PlayOnChannel(UIFXSource, clip); }

void AudioManager::OnBGMEvent(const AudioClip* /*clip*/) {
    // Without a music source neither the playback nor the fade starts.
    if (!BGMSource) return;
    BGMSource->Play();
    StartRoutine(FadeInMusic(musicFadeInDuration));
}

void AudioManager::OnVolumeEvent(float amount) { mixer_volume::SetFromSlider(world(), amount); }

// The key is ignored: whichever setting changed, all three mixers are set again.
void AudioManager::OnSettingChanged(std::string_view /*key*/) { mixer_volume::ApplySettings(world(), mixer, musicGroup, effectsGroup); }

void AudioManager::OnPauseEvent() { mixer_volume::Report(mixer, syncVolumeEvent); }

void AudioManager::PlayerStopBGM() { StartRoutine(FadeOutMusic(playerStopFadeDuration)); }
void AudioManager::EnemyStopBGM() { StartRoutine(FadeOutMusic(enemyStopFadeDuration)); }

engine::Routine AudioManager::FadeInMusic(float fadeDuration) {
    if (!BGMSource) co_return;
    float timer = 0.0f;
    // Game time: while the world is stopped the music waits at its start volume.
    while (timer < fadeDuration) {
        timer += Time::deltaTime();
        // With the default volumes 0.1 and 0.5 and a fade of 0.3 seconds, a timer of 0.15 gives
        // 0.1 + 0.4 × 0.5 = 0.3. Clamp01 stops the last step from overshooting musicVolume.
        BGMSource->volume = musicStartVolume + (musicVolume - musicStartVolume) * Clamp01(timer / fadeDuration);
        // Gives the frame back after each step; otherwise the whole fade would run within one
        // frame, or never end while deltaTime is 0.
        co_await engine::NextFrame();
    }
    // Also covers a duration of 0, where the loop and its division are skipped and the music goes
    // straight to full level.
    BGMSource->volume = musicVolume;
}

engine::Routine AudioManager::FadeOutMusic(float fadeDuration) {
    if (!BGMSource) co_return;
    // Taken from the source rather than musicVolume, so a fade-out that begins partway through a
    // fade-in starts without a jump.
    const float startVolume = BGMSource->volume;
    float timer = 0.0f;
    // Real time: the music ends on time even while the game is paused or in slow motion.
    while (timer < fadeDuration) {
        timer += Time::unscaledDeltaTime();
        // From a start volume of 0.5 over 2 seconds, a timer of 0.5 gives 0.5 × 0.75 = 0.375.
        BGMSource->volume = startVolume * (1.0f - Clamp01(timer / fadeDuration));
        co_await engine::NextFrame();
    }
    // Stops the source but does not restore its volume; the next FadeInMusic sets that anew.
    BGMSource->Stop();
}

}  // namespace game
