/*
 * Carries volume levels between the slider, the settings and the mixers, and starts clips on a
 * source. Levels go into the settings first and reach the mixers through ApplySettings, while
 * Report reads back from the mixer itself.
 */
#include "game/audio/MixerVolume.hpp"

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/channels/FloatEventSO.hpp"
#include "game/settings/GameSettings.hpp"

namespace game {
namespace mixer_volume {

void SetFromSlider(engine::World& world, float position) {
    // Stores decibels, not the position: 0.5 becomes 0.5 × 100 − 80 = −30 dB.
    GameSettings::Of(world).Set(setting_keys::kMasterVolume, SliderToDecibels(position));
}

void ApplySettings(engine::World& world, engine::AudioMixer* master, engine::AudioMixer* music, engine::AudioMixer* effects) {
    const GameSettings& settings = GameSettings::Of(world);
    if (master) master->SetFloat(kParameter, settings.Get(setting_keys::kMasterVolume));
    if (music) music->SetFloat(kMusicParameter, settings.Get(setting_keys::kMusicVolume));
    if (effects) effects->SetFloat(kEffectsParameter, settings.Get(setting_keys::kEffectsVolume));
}

void Report(const engine::AudioMixer* mixer, FloatEventSO* syncVolumeEvent) {
    // This default is what listeners get without a reading; 0 dB puts a slider at (0 + 80) / 100 =
    // 0.8.
    float decibels = 0.0f;
    if (mixer) mixer->GetFloat(kParameter, decibels);
    if (syncVolumeEvent) syncVolumeEvent->RaisedEvent(decibels);
}

}  // namespace mixer_volume

void PlayOnChannel(engine::AudioSource* source, const engine::AudioClip* clip) {
    if (!source) return;
    // Clips are shared assets the source only reads; the channels carry them as const.
    source->clip = const_cast<engine::AudioClip*>(clip);
    source->Play();
}

}  // namespace game
