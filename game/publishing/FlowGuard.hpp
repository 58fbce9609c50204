#pragma once
// FlowGuard: lets the publishing screens open the main menu on its own. They load it by build
// index, replacing every loaded scene, so the persistent scene of the battle flow (the scene
// loader, the fade) is gone; the menu's guard then opens the game's start scene again, which
// brings the persistent scene back with the menu beside it. Beside a persistent scene it does
// nothing.
#include "engine/core/Component.hpp"

#include <string>

namespace game {

class FlowGuard : public engine::Component {
    RIPOSTE_COMPONENT(FlowGuard)
public:
    /// The scene the battle flow keeps loaded.
    std::string persistentScene = "Persistent";
    /// The build index of the game's start scene.
    int startScene = 0;

    void Start() override;
};

}  // namespace game
