/*
 * Opens and closes the settings panel and moves its volume slider to the level raised on the sync
 * channel. Opening only activates the panel; the slider moves when a level arrives.
 */
#include "game/screens/MasterUIManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Slider.hpp"
#include "game/audio/MixerVolume.hpp"
#include "game/channels/FloatEventSO.hpp"

namespace game {

RIPOSTE_REFLECT(MasterUIManager, t) {
    t.Field("settingPanel", &MasterUIManager::settingPanel);
    t.Field("volumeSlider", &MasterUIManager::volumeSlider);
    t.Field("syncVolumeEvent", &MasterUIManager::syncVolumeEvent);
    t.Operation("OpenSetting", &MasterUIManager::OpenSetting);
    t.Operation("CloseSetting", &MasterUIManager::CloseSetting);
    t.Operation("OnSyncVolumeEvent", &MasterUIManager::OnSyncVolumeEvent);
}

void MasterUIManager::OnEnable() {
    if (syncVolumeEvent) syncVolumeEvent->OnEventRaised.Add(this, &MasterUIManager::OnSyncVolumeEvent);
}

// Mirrors OnEnable, so a disabled component hears no level and enabling it again does not leave
// two listeners.
void MasterUIManager::OnDisable() {
    if (syncVolumeEvent) syncVolumeEvent->OnEventRaised.Remove(this, &MasterUIManager::OnSyncVolumeEvent);
}

void MasterUIManager::OpenSetting() {
    if (settingPanel) settingPanel->SetActive(true);
}

void MasterUIManager::CloseSetting() {
    if (settingPanel) settingPanel->SetActive(false);
}

void MasterUIManager::OnSyncVolumeEvent(float amount) {
    // By the formula in the header, -80 dB puts the slider at 0, 0 dB at 0.8 and +20 dB at 1.
    if (volumeSlider) volumeSlider->SetValue(mixer_volume::DecibelsToSlider(amount));
}

}  // namespace game
