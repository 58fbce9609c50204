#pragma once
// Menu: the main menu's own behaviour. As it shows, the new-game button becomes the selected
// element, so arrow keys, the d-pad, Enter and the pad's south button start from it; ExitGame
// (the exit button) ends the game.
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class Menu : public engine::Component {
    RIPOSTE_COMPONENT(Menu)
public:
    engine::GameObject* newGameButton = nullptr;

    void OnEnable() override;
    /// Logs "Quit!" and asks the application to quit.
    void ExitGame();
};

}  // namespace game
