#pragma once
// PanelSwitch: shows or hides a panel from a button of the rewards screen (the sign-in, the
// wheel, the stamina panel and their close buttons).
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class PanelSwitch : public engine::Component {
    RIPOSTE_COMPONENT(PanelSwitch)
public:
    engine::GameObject* panel = nullptr;

    void Show();
    void Hide();
};

}  // namespace game
