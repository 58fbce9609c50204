#pragma once
// The game's volumes: the mixer's exposed "MasterVolume" and its two groups' "MusicVolume" and
// "EffectsVolume", levels in dB kept in the player's settings ("masterVolume", "musicVolume",
// "effectsVolume"), and the pause panel's volume slider that shows the master level. A slider
// position p (0 to 1) is a level of p × 100 − 80 dB, so 0 is silence (−80 dB), 0.8 the mixer's
// own level (0 dB) and 1 a boost of +20 dB.
#include <string_view>

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
class World;
}  // namespace engine

namespace game {

class FloatEventSO;

namespace mixer_volume {

/// The mixer parameter of the master volume, and those of the music and effects groups.
inline constexpr std::string_view kParameter = "MasterVolume";
inline constexpr std::string_view kMusicParameter = "MusicVolume";
inline constexpr std::string_view kEffectsParameter = "EffectsVolume";

/// Level in dB of a slider position (0 to 1).
constexpr float SliderToDecibels(float position) { return position * 100.0f - 80.0f; }
/// Slider position of a level in dB (not clamped; the slider keeps itself within its range).
constexpr float DecibelsToSlider(float decibels) { return (decibels + 80.0f) / 100.0f; }

/// Sets the master volume setting from a slider position (the mixers follow the setting).
void SetFromSlider(engine::World& world, float position);
/// Gives the main mixer and the two groups the levels of the world's settings; a null mixer is
/// left out.
void ApplySettings(engine::World& world, engine::AudioMixer* master, engine::AudioMixer* music, engine::AudioMixer* effects);
/// Raises `syncVolumeEvent` with the mixer's "MasterVolume" in dB (0 when the mixer or the
/// parameter is missing); nothing without a channel.
void Report(const engine::AudioMixer* mixer, FloatEventSO* syncVolumeEvent);

}  // namespace mixer_volume

/// Starts `clip` on `source` from its beginning, cutting what the source played: one sound per
/// channel at a time. Nothing without a source.
void PlayOnChannel(engine::AudioSource* source, const engine::AudioClip* clip);

}  // namespace game
