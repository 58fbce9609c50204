#include "game/audio/MixerVolume.hpp"

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/channels/FloatEventSO.hpp"

namespace game {
namespace mixer_volume {

void SetFromSlider(engine::AudioMixer* mixer, float position) {
    if (mixer) mixer->SetFloat(kParameter, SliderToDecibels(position));
}

void Report(const engine::AudioMixer* mixer, FloatEventSO* syncVolumeEvent) {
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
