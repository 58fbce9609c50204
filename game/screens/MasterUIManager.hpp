#pragma once
// MasterUIManager: the main menu's settings panel. Its volume slider follows the mixer level the
// menu's audio router reports when the panel opens.
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace game {

class FloatEventSO;

class MasterUIManager : public engine::Component {
    RIPOSTE_COMPONENT(MasterUIManager)
public:
    engine::GameObject* settingPanel = nullptr;
    engine::Slider* volumeSlider = nullptr;   // position 0 to 1
    FloatEventSO* syncVolumeEvent = nullptr;  // payload: mixer level in dB

    void OnEnable() override;
    void OnDisable() override;

    void OpenSetting();
    void CloseSetting();
    /// Shows the mixer level `amount` (dB) on the volume slider as (amount + 80) / 100.
    void OnSyncVolumeEvent(float amount);
};

}  // namespace game
