/*
 * Ties one setting to its widgets in both directions. A moved slider or a pressed button only
 * writes to GameSettings; the row redraws when the settings announce a change of its key, so it
 * shows the stored value and not the raw input. The setting's spec supplies the slider's range and
 * the way the value is written.
 */
#include "game/screens/SettingRow.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/settings/GameSettings.hpp"

#include <fmt/format.h>

#include <cmath>

namespace game {

RIPOSTE_REFLECT(SettingRow, t) {
    t.Field("key", &SettingRow::key);
    t.Field("slider", &SettingRow::slider);
    t.Field("toggle", &SettingRow::toggle);
    t.Field("valueText", &SettingRow::valueText);
}

std::string SettingRow::Describe(std::string_view key, float value) {
    const SettingSpec* spec = GameSettings::Find(key);
    if (!spec) return {};
    switch (spec->kind) {
    case SettingKind::Level:
        if (value <= spec->min) return "静音 Mute";
        // Rounding -0.4 gives negative zero, which would print as "-0 dB"; the test swaps in a
        // plain 0, printed as "+0 dB". A level of -5.6 reads "-6 dB".
        return fmt::format("{:+.0f} dB", std::round(value) == 0.0f ? 0.0f : std::round(value));
    case SettingKind::Percent: return fmt::format("{:.0f} %", value);
    case SettingKind::Toggle: return value >= 0.5f ? "开 On" : "关 Off";
    }
    return {};
}

void SettingRow::OnEnable() {
    const SettingSpec* spec = GameSettings::Find(key);
    if (!spec) {
        // An unknown key leaves the row inert: it returns before any listener is added.
        engine::Log::Warningf("SettingRow: \"{}\" is not a setting", key);
        return;
    }
    if (slider) {
        // The range is set before Show places the value, so the handle's position is measured on
        // the setting's own scale.
        slider->minValue = spec->min;
        slider->maxValue = spec->max;
        // Keys and the d-pad step a tenth of the range (whole-number sliders would step by 1);
        // the setting rounds a percentage itself.
        slider->wholeNumbers = false;
        slider->onValueChanged.Add(this, &SettingRow::OnSlider);
    }
    if (toggle) toggle->onClick.Add(this, &SettingRow::OnToggle);
    GameSettings::Of(world()).onChanged.Add(this, &SettingRow::OnSettingChanged);
    Show();
}

void SettingRow::OnDisable() {
    if (slider) slider->onValueChanged.Remove(this, &SettingRow::OnSlider);
    if (toggle) toggle->onClick.Remove(this, &SettingRow::OnToggle);
    GameSettings::Of(world()).onChanged.Remove(this, &SettingRow::OnSettingChanged);
}

void SettingRow::OnSlider(float value) { GameSettings::Of(world()).Set(key, value); }

void SettingRow::OnToggle() {
    GameSettings& settings = GameSettings::Of(world());
    settings.Set(key, settings.On(key) ? 0.0f : 1.0f);
}

void SettingRow::OnSettingChanged(std::string_view changed) {
    // The settings announce changes by key, so those of other rows are passed over here.
    if (changed == key) Show();
}

void SettingRow::Show() {
    const float value = GameSettings::Of(world()).Get(key);
    // A notifying call would come back through OnSlider and write the setting again.
    if (slider) slider->SetValueWithoutNotify(value);
    if (valueText) valueText->text = Describe(key, value);
}

}  // namespace game
