#pragma once
// SceneButton: a publishing screen's button that opens a scene of the build by its index,
// replacing every loaded scene (the rewards screen's way back to the main menu, index 2).
#include "engine/core/Component.hpp"

namespace game {

class SceneButton : public engine::Component {
    RIPOSTE_COMPONENT(SceneButton)
public:
    int buildIndex = 2;

    void Open();
};

}  // namespace game
