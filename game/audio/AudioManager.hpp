#pragma once
// AudioManager: the battle's sound router. Every sound request arrives on one of four channels
// (player effects, enemy effects, interface effects, music) and plays on the one source of that
// channel, cutting what that source played: a channel sounds one clip at a time, two channels
// overlap. The music fades in when it starts (on game time, so it holds while the game is
// paused) and fades out on request (on real time, so a pause does not hold it). It also sets
// the master volume from the slider and answers the pause channel with the mixer's level.
#include "engine/core/Component.hpp"

#include <string_view>

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace engine

namespace game {

class AudioEvent;
class FloatEventSO;
class VoidEvent;

class AudioManager : public engine::Component {
    RIPOSTE_COMPONENT(AudioManager)
public:
    AudioEvent* PlayerFXEvent = nullptr;
    AudioEvent* EnemyFXEvent = nullptr;
    AudioEvent* UIFXEvent = nullptr;
    AudioEvent* BGMEvent = nullptr;
    FloatEventSO* volumeEvent = nullptr;      // payload: slider position 0 to 1
    VoidEvent* pauseEvent = nullptr;
    FloatEventSO* syncVolumeEvent = nullptr;  // payload: mixer level in dB
    engine::AudioSource* BGMSource = nullptr;
    engine::AudioSource* PlayerFXSource = nullptr;
    engine::AudioSource* EnemyFXSource = nullptr;
    engine::AudioSource* UIFXSource = nullptr;
    engine::AudioMixer* mixer = nullptr;      // exposes "MasterVolume"
    engine::AudioMixer* musicGroup = nullptr;   // exposes "MusicVolume"
    engine::AudioMixer* effectsGroup = nullptr; // exposes "EffectsVolume"

    // Music tuning (seconds and source volumes 0 to 1).
    float musicFadeInDuration = 0.3f;        // game time
    float playerStopFadeDuration = 2.0f;     // real time: the player's side ends slowly
    float enemyStopFadeDuration = 0.1f;      // real time: the enemy's side cuts quickly
    float musicStartVolume = 0.1f;           // where a fade-in starts
    float musicVolume = 0.5f;                // where a fade-in ends

    /// Gives the mixers the volumes of the settings, and follows them while enabled.
    void OnEnable() override;
    void OnDisable() override;

    void OnPlayerFXEvent(const engine::AudioClip* clip);
    void OnEnemyFXEvent(const engine::AudioClip* clip);
    void OnUIFXEvent(const engine::AudioClip* clip);
    void OnSettingChanged(std::string_view key);
    /// Starts the music source's own clip from its beginning (the event's clip is not used) and
    /// fades it in.
    void OnBGMEvent(const engine::AudioClip* clip);
    /// Sets the master volume to `amount` × 100 − 80 dB; `amount` is a slider position 0 to 1.
    void OnVolumeEvent(float amount);
    /// Raises the volume-sync channel with the mixer's "MasterVolume" in dB.
    void OnPauseEvent();

    /// Fades the music out over playerStopFadeDuration seconds of real time, then stops it.
    void PlayerStopBGM();
    /// Fades the music out over enemyStopFadeDuration seconds of real time, then stops it.
    void EnemyStopBGM();

    /// From musicStartVolume to musicVolume over `fadeDuration` seconds of game time; a time
    /// scale of 0 holds it. Never cancelled.
    engine::Routine FadeInMusic(float fadeDuration);
    /// From the current volume to 0 over `fadeDuration` seconds of real time, then stops the
    /// music source. Never cancelled.
    engine::Routine FadeOutMusic(float fadeDuration);
};

}  // namespace game
