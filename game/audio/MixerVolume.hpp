#pragma once
// The one volume control of the game: the mixer's exposed "MasterVolume", a level in dB, and the
// volume sliders that show it. A slider position p (0 to 1) is a level of p × 100 − 80 dB, so
// 0 is silence (−80 dB), 0.8 the mixer's own level (0 dB) and 1 a boost of +20 dB.
#include <string_view>

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace engine

namespace game {

class FloatEventSO;

namespace mixer_volume {

/// The mixer parameter every volume control goes through.
inline constexpr std::string_view kParameter = "MasterVolume";

/// Level in dB of a slider position (0 to 1).
constexpr float SliderToDecibels(float position) { return position * 100.0f - 80.0f; }
/// Slider position of a level in dB (not clamped; the slider keeps itself within its range).
constexpr float DecibelsToSlider(float decibels) { return (decibels + 80.0f) / 100.0f; }

/// Sets "MasterVolume" from a slider position; nothing without a mixer.
void SetFromSlider(engine::AudioMixer* mixer, float position);
/// Raises `syncVolumeEvent` with the mixer's "MasterVolume" in dB (0 when the mixer or the
/// parameter is missing); nothing without a channel.
void Report(const engine::AudioMixer* mixer, FloatEventSO* syncVolumeEvent);

}  // namespace mixer_volume

/// Starts `clip` on `source` from its beginning, cutting what the source played: one sound per
/// channel at a time. Nothing without a source.
void PlayOnChannel(engine::AudioSource* source, const engine::AudioClip* clip);

}  // namespace game
