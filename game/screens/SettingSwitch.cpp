/*
 * Keeps one object's active state equal to one switch setting, applying it on enabling and again
 * at each announced change of that key.
 */
#include "game/screens/SettingSwitch.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/settings/GameSettings.hpp"

namespace game {

RIPOSTE_REFLECT(SettingSwitch, t) {
    t.Field("key", &SettingSwitch::key);
    t.Field("target", &SettingSwitch::target);
}

void SettingSwitch::OnEnable() {
    GameSettings::Of(world()).onChanged.Add(this, &SettingSwitch::OnSettingChanged);
    // Changes made while this was disabled went unheard, so the present value is read at once.
    Apply();
}

void SettingSwitch::OnDisable() { GameSettings::Of(world()).onChanged.Remove(this, &SettingSwitch::OnSettingChanged); }

void SettingSwitch::OnSettingChanged(std::string_view changed) {
    if (changed == key) Apply();
}

void SettingSwitch::Apply() {
    if (target) target->SetActive(GameSettings::Of(world()).On(key));
}

}  // namespace game
