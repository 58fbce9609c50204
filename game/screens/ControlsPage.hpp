#pragma once
// ControlsPage: the settings screen's controls page. It lists every binding of the fight's
// actions, and the interface's keys (moving in the menus, confirm, back), for one device at a time (the keyboard or the
// gamepad; its two buttons switch), each row showing what it reads now ("W", "LB + D-pad Left").
// Choosing a row waits for the new key or button: the first one pressed takes the binding; a
// control another action has swaps with it, and the message line says which; Escape cancels,
// Backspace or Delete leaves the binding empty (F11 and F12 stay the window's); the pause,
// confirm and back actions are never left without a control (the message says why a change was refused).
// Changes are stored only once the player's settings are in use (GameSettings loaded, as in
// the window), so headless runs and tests leave the file alone. "Reset" puts the shown
// device's bindings back to the game's. Every change is stored at once and reaches the fight
// at once (engine/input InputRebinding). While it waits, the screen takes no other input.
// Traced: "controls" (state "wait", "bound", "swapped", "refused", "cleared", "cancel",
// "reset"; device, action, part, then control and other: the new control path and the action
// swapped with, or the kept action a refusal protects).
#include "engine/core/Component.hpp"
#include "engine/input/InputControl.hpp"
#include "game/controls/PlayerInputControl.hpp"

#include <SDL2/SDL_events.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class InputActionMap;
class Text;
}  // namespace engine

namespace game {

class ControlsPage : public engine::Component {
    RIPOSTE_COMPONENT(ControlsPage)
public:
    /// One row as the content draws it (kept inactive): a Button with "Label" and "Value" texts.
    engine::GameObject* rowTemplate = nullptr;
    /// Where the rows go, in columns of `rowsPerColumn` from the top-left.
    engine::GameObject* rows = nullptr;
    int rowsPerColumn = 12;
    engine::Vec2 rowStep{540.0f, -46.0f};  // canvas units: next column, next row
    engine::Text* message = nullptr;       // what happened, or what to press
    engine::Text* deviceTitle = nullptr;   // which device the rows are for

    /// Its own actions (it reads the maps' bindings; it raises nothing from them).
    std::shared_ptr<PlayerInputControl> inputControl;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void ShowKeyboard();
    void ShowGamepad();
    /// The shown device's bindings back to the game's.
    void ResetDevice();
    /// Waits for the new control of row `row` (of the shown device).
    void StartRebind(int row);

    bool waiting() const { return waitingRow_ >= 0; }
    engine::InputDevice device() const { return device_; }
    /// The rows shown now, for tests: label and value.
    struct Row {
        engine::InputActionMap* map;
        size_t binding;
        engine::GameObject* object;
    };
    const std::vector<Row>& shownRows() const { return rows_; }
    std::string RowLabel(size_t row) const;
    std::string RowValue(size_t row) const;

private:
    void Show(engine::InputDevice device);
    void Refresh();
    void OnInputEvent(const SDL_Event& e);
    /// The control a press names for the waiting row; none when the press does not fit it.
    std::optional<engine::InputControl> Captured(const SDL_Event& e) const;
    void Finish(const SDL_Event& e);
    void EndWait();
    void SetMessage(const std::string& text);

    engine::InputDevice device_ = engine::InputDevice::Keyboard;
    std::vector<Row> rows_;
    std::vector<engine::GameObject*> made_;  // row objects made so far, reused across devices
    int waitingRow_ = -1;
    std::optional<SDL_Event> pressed_;       // the press that ends the wait, handled in Update
    engine::CanvasGroup* screenGroup_ = nullptr;
    bool groupWasInteractable_ = true;
};

}  // namespace game
