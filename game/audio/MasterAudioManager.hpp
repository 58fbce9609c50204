#pragma once
// MasterAudioManager: the main menu's sound router. It plays interface sounds on its one
// source, sets the master volume from the settings slider and answers the settings channel with
// the mixer's level, as the battle's AudioManager does.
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

class MasterAudioManager : public engine::Component {
    RIPOSTE_COMPONENT(MasterAudioManager)
public:
    engine::AudioSource* UIFXSource = nullptr;
    engine::AudioMixer* mixer = nullptr;      // exposes "MasterVolume"
    engine::AudioMixer* musicGroup = nullptr;   // exposes "MusicVolume"
    engine::AudioMixer* effectsGroup = nullptr; // exposes "EffectsVolume"
    FloatEventSO* syncVolumeEvent = nullptr;  // payload: mixer level in dB
    VoidEvent* settingEvent = nullptr;
    FloatEventSO* volumeEvent = nullptr;      // payload: slider position 0 to 1
    AudioEvent* UIFXEvent = nullptr;

    /// Gives the mixers the volumes of the settings, and follows them while enabled.
    void OnEnable() override;
    void OnDisable() override;

    void OnUIFXEvent(const engine::AudioClip* clip);
    void OnSettingChanged(std::string_view key);
    /// Sets the master volume to `amount` × 100 − 80 dB; `amount` is a slider position 0 to 1.
    void OnVolumeEvent(float amount);
    /// Raises the volume-sync channel with the mixer's "MasterVolume" in dB.
    void OnSettingEvent();
};

}  // namespace game
