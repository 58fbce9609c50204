#pragma once
// SettingRow: one row of the settings screen, showing and changing one stored setting by its key
// (game/settings/GameSettings). A level or a percentage is a slider over the setting's own range
// with its value written beside it ("−6 dB", "静音 Mute", "80 %"); a switch is a button whose
// label says "开 On" or "关 Off" and flips it. The row follows the setting while it shows, so a
// change made elsewhere (F11 for the window, the pause panel's volume slider) shows at once.
#include "engine/core/Component.hpp"

#include <string>

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

class SettingRow : public engine::Component {
    RIPOSTE_COMPONENT(SettingRow)
public:
    std::string key;                  // a key of GameSettings
    engine::Slider* slider = nullptr; // for a level or a percentage
    engine::Button* toggle = nullptr; // for a switch
    engine::Text* valueText = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    /// How the row writes `value` of its setting.
    static std::string Describe(std::string_view key, float value);

private:
    void OnSlider(float value);
    void OnToggle();
    void OnSettingChanged(std::string_view changed);
    void Show();
};

}  // namespace game
