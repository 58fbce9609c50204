/*
 * Routes menu audio between channels, the settings and the mixers while the component is enabled.
 * A slider event takes the long way round: it writes the master volume setting, and the settings'
 * change signal then brings the new level to the mixers. The settings are thus the one source of
 * the levels, and the mixers are written only from them.
 */
#include "game/audio/MasterAudioManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/audio/MixerVolume.hpp"
#include "game/channels/AudioEvent.hpp"
#include "game/channels/FloatEventSO.hpp"
#include "game/channels/VoidEvent.hpp"
#include "game/settings/GameSettings.hpp"

namespace game {

RIPOSTE_REFLECT(MasterAudioManager, t) {
    t.Field("UIFXSource", &MasterAudioManager::UIFXSource);
    t.Field("mixer", &MasterAudioManager::mixer);
    t.Field("musicGroup", &MasterAudioManager::musicGroup);
    t.Field("effectsGroup", &MasterAudioManager::effectsGroup);
    t.Field("syncVolumeEvent", &MasterAudioManager::syncVolumeEvent);
    t.Field("settingEvent", &MasterAudioManager::settingEvent);
    t.Field("volumeEvent", &MasterAudioManager::volumeEvent);
    t.Field("UIFXEvent", &MasterAudioManager::UIFXEvent);
    t.Operation("OnUIFXEvent", &MasterAudioManager::OnUIFXEvent);
    t.Operation("OnVolumeEvent", &MasterAudioManager::OnVolumeEvent);
    t.Operation("OnSettingEvent", &MasterAudioManager::OnSettingEvent);
}

void MasterAudioManager::OnEnable() {
    // Runs before subscribing because the change signal tells only of later changes; this picks up
    // volumes set while the component was disabled.
    mixer_volume::ApplySettings(world(), mixer, musicGroup, effectsGroup);
    GameSettings::Of(world()).onChanged.Add(this, &MasterAudioManager::OnSettingChanged);
    if (UIFXEvent) UIFXEvent->onEventRaised.Add(this, &MasterAudioManager::OnUIFXEvent);
    if (volumeEvent) volumeEvent->OnEventRaised.Add(this, &MasterAudioManager::OnVolumeEvent);
    if (settingEvent) settingEvent->OnEventRaised.Add(this, &MasterAudioManager::OnSettingEvent);
}

// Mirrors OnEnable: the channel fields must still point at the channels subscribed there, or the
// old subscriptions stay behind.
void MasterAudioManager::OnDisable() {
    GameSettings::Of(world()).onChanged.Remove(this, &MasterAudioManager::OnSettingChanged);
    if (UIFXEvent) UIFXEvent->onEventRaised.Remove(this, &MasterAudioManager::OnUIFXEvent);
    if (volumeEvent) volumeEvent->OnEventRaised.Remove(this, &MasterAudioManager::OnVolumeEvent);
    if (settingEvent) settingEvent->OnEventRaised.Remove(this, &MasterAudioManager::OnSettingEvent);
}

void MasterAudioManager::OnUIFXEvent(const engine::AudioClip* clip) { PlayOnChannel(UIFXSource, clip); }

void MasterAudioManager::OnVolumeEvent(float amount) { mixer_volume::SetFromSlider(world(), amount); }

// The key is ignored, so a change to any setting rewrites all three levels, which is harmless as
// they are read afresh.
void MasterAudioManager::OnSettingChanged(std::string_view /*key*/) { mixer_volume::ApplySettings(world(), mixer, musicGroup, effectsGroup); }

void MasterAudioManager::OnSettingEvent() { mixer_volume::Report(mixer, syncVolumeEvent); }

}  // namespace game
