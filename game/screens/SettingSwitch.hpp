#pragma once
// SettingSwitch: shows `target` while the switch setting `key` is on and hides it while it is off
// (the fight timer's label follows "showTimer"). It sits outside its target, so it keeps
// listening while the target is hidden.
#include "engine/core/Component.hpp"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

class SettingSwitch : public engine::Component {
    RIPOSTE_COMPONENT(SettingSwitch)
public:
    std::string key;                       // a switch of GameSettings
    engine::GameObject* target = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSettingChanged(std::string_view changed);
    void Apply();
};

}  // namespace game
