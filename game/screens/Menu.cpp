/*
 * Gives the main menu its starting selection and passes the exit request to the world.
 */
#include "game/screens/Menu.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/EventSystem.hpp"

namespace game {

RIPOSTE_REFLECT(Menu, t) {
    t.Field("newGameButton", &Menu::newGameButton);
    t.Operation("ExitGame", &Menu::ExitGame);
}

// Runs on each enabling, so a menu shown again starts from this button too.
void Menu::OnEnable() { world().GetSubsystem<engine::EventSystem>().SetSelectedGameObject(newGameButton); }

void Menu::ExitGame() {
    engine::Log::Info("Quit!", &gameObject());
    world().RequestQuit();
}

}  // namespace game
