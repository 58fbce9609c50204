#pragma once
// SettingsTab: a button of the settings screen's tab row; its click shows `page` on the
// settings screen above it (game/screens/SettingsScreen).
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class SettingsTab : public engine::Component {
    RIPOSTE_COMPONENT(SettingsTab)
public:
    engine::GameObject* page = nullptr;
    /// Shows `page` on the settings screen above the tab.
    void Show();
};

}  // namespace game
