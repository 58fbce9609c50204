#pragma once
// SettingsScreen: the settings screen, opened from the main menu and from the pause panel. It
// covers the interface it was opened from (`behind`: that interface's canvas group is made
// non-interactive, so pointer and keyboard or gamepad navigation stay on the screen) and Back
// gives it back, selecting `backSelect` (the button that opened it). Back is the screen's back
// button, or the interface's back action on it (BackKey: Escape or the gamepad's east button
// until rebound). Closing stores every change at once.
//
// The screen has pages (General; the controls page sits beside it), each shown by a tab
// (SettingsTab). Opening shows the first page and selects its `firstSelected` row, so arrow
// keys and the d-pad start there. Traced: "settings.screen" (state "open" / "close").
#include "engine/core/Component.hpp"

#include <cstdint>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class SettingsScreen : public engine::Component {
    RIPOSTE_COMPONENT(SettingsScreen)
public:
    engine::CanvasGroup* behind = nullptr;       // the interface the screen covers
    engine::GameObject* backSelect = nullptr;    // selected again on Back
    std::vector<engine::GameObject*> pages;      // the first shows on opening
    std::vector<engine::GameObject*> firstSelected;  // per page: selected when it shows

    /// Shows the screen over `behind`, on its first page.
    void Open();
    /// Stores the changes, hides the screen and gives `behind` back; nothing when not open.
    void Back();
    /// Shows `page` (one of `pages`) and hides the others; selects its first row.
    void ShowPage(engine::GameObject* page);

    bool isOpen() const;
    /// A page is waiting for the player's new key or button (the controls page): Back waits too.
    bool waitingForControl() const;
    /// Escape belongs to the screen this frame: it is open, or Escape closed it during this
    /// frame's input (so the screen below does not take the same press as its own).
    bool ownsEscape() const;

private:
    uint64_t closedOnFrame_ = 0;  // the input frame of the last Back; 0 before any
};

}  // namespace game
