#pragma once
// PlayerInputControl: the game's input actions (the definition the project names) with a
// named handle for each map and action. Every user makes its own instance, so enabling and
// disabling never reach across: the player's controller and the battle screen each hold one.
//
//   control.PlayerInput.Jump.started.Add(this, &Character::OnJumpKey);
//   control.Enable();
#include "engine/input/InputActionAsset.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace engine {
class InputSystem;
class World;
}

namespace game {

using InputContext = engine::InputAction::CallbackContext;

/// A receiver of every action of the PlayerInput map, on started, performed and canceled alike.
class IPlayerInputActions {
public:
    virtual ~IPlayerInputActions() = default;
    virtual void OnMove(const InputContext& context) = 0;
    virtual void OnRun(const InputContext& context) = 0;
    virtual void OnJump(const InputContext& context) = 0;
    virtual void OnEvade(const InputContext& context) = 0;
    virtual void OnOne(const InputContext& context) = 0;
    virtual void OnTwo(const InputContext& context) = 0;
    virtual void OnThree(const InputContext& context) = 0;
    virtual void OnFlower(const InputContext& context) = 0;
    virtual void OnAppel(const InputContext& context) = 0;
    virtual void OnFour(const InputContext& context) = 0;
    virtual void OnFive(const InputContext& context) = 0;
    virtual void OnSix(const InputContext& context) = 0;
    virtual void OnSeven(const InputContext& context) = 0;
    virtual void OnEight(const InputContext& context) = 0;
    virtual void OnNine(const InputContext& context) = 0;
    virtual void OnTen(const InputContext& context) = 0;
    virtual void OnEsc(const InputContext& context) = 0;
};

/// A receiver of every action of the UI map.
class IUIActions {
public:
    virtual ~IUIActions() = default;
    virtual void OnNavigate(const InputContext& context) = 0;
    virtual void OnSubmit(const InputContext& context) = 0;
    virtual void OnCancel(const InputContext& context) = 0;
    virtual void OnPoint(const InputContext& context) = 0;
    virtual void OnClick(const InputContext& context) = 0;
    virtual void OnScrollWheel(const InputContext& context) = 0;
    virtual void OnMiddleClick(const InputContext& context) = 0;
    virtual void OnRightClick(const InputContext& context) = 0;
    virtual void OnTrackedDevicePosition(const InputContext& context) = 0;
    virtual void OnTrackedDeviceOrientation(const InputContext& context) = 0;
};

/// One map seen through its receiver interface `Receiver`: enable, disable and whole-map
/// receivers. A receiver is added once however often it is passed in.
template <class Receiver, size_t N>
class InputMapView {
public:
    using Handler = void (Receiver::*)(const InputContext&);
    struct Entry {
        std::string_view action;
        Handler handler;
    };

    engine::InputActionMap& Get() const { return *map_; }
    void Enable() { map_->Enable(); }
    void Disable() { map_->Disable(); }
    bool enabled() const { return map_->enabled(); }

    /// Registers the receiver's handler on every phase of every action; null or repeats are ignored.
    void AddCallbacks(Receiver* receiver);
    /// Undoes AddCallbacks for a registered receiver; any other is ignored.
    void RemoveCallbacks(Receiver* receiver);
    /// Removes every registered receiver, then adds `receiver` (null leaves none).
    void SetCallbacks(Receiver* receiver);

protected:
    InputMapView(engine::InputActionMap& map, const std::array<Entry, N>& entries);
    engine::InputAction& Action(size_t i) const { return *actions_[i]; }

private:
    engine::InputActionMap* map_;
    const std::array<Entry, N>* entries_;
    std::array<engine::InputAction*, N> actions_{};
    std::vector<Receiver*> receivers_;
};

class PlayerInputControl {
public:
    /// The live actions; the maps below are views of it.
    engine::InputActionAsset asset;

    class PlayerInputActions : public InputMapView<IPlayerInputActions, 17> {
    public:
        explicit PlayerInputActions(engine::InputActionMap& map);
        engine::InputAction& Move;
        engine::InputAction& Run;
        engine::InputAction& Jump;
        engine::InputAction& Evade;
        engine::InputAction& One;
        engine::InputAction& Two;
        engine::InputAction& Three;
        engine::InputAction& Flower;
        engine::InputAction& Appel;
        engine::InputAction& Four;
        engine::InputAction& Five;
        engine::InputAction& Six;
        engine::InputAction& Seven;
        engine::InputAction& Eight;
        engine::InputAction& Nine;
        engine::InputAction& Ten;
        engine::InputAction& Esc;
    };
    class UIActions : public InputMapView<IUIActions, 10> {
    public:
        explicit UIActions(engine::InputActionMap& map);
        engine::InputAction& Navigate;
        engine::InputAction& Submit;
        engine::InputAction& Cancel;
        engine::InputAction& Point;
        engine::InputAction& Click;
        engine::InputAction& ScrollWheel;
        engine::InputAction& MiddleClick;
        engine::InputAction& RightClick;
        engine::InputAction& TrackedDevicePosition;
        engine::InputAction& TrackedDeviceOrientation;
    };

    PlayerInputActions PlayerInput;
    UIActions UI;

    /// Live actions from `definition`; throws std::invalid_argument when a map or action the
    /// game names is missing from it.
    PlayerInputControl(engine::InputSystem& input, const engine::InputActionDefinition& definition);
    /// The same from the world's input system and the definition the project names (inputActions);
    /// throws std::runtime_error when that content is broken (its faults are in the log).
    explicit PlayerInputControl(engine::World& world);
    PlayerInputControl(const PlayerInputControl&) = delete;
    PlayerInputControl& operator=(const PlayerInputControl&) = delete;

    /// Enables or disables every map.
    void Enable() { asset.Enable(); }
    void Disable() { asset.Disable(); }
    /// Disables everything and drops every registered receiver; the object itself goes with its owner.
    void Dispose();

    /// The control schemes by name, looked up on first use; throw when the definition lacks one.
    const engine::InputControlScheme& KeyboardMouseScheme() const { return Scheme(keyboardMouseSchemeIndex_, "Keyboard&Mouse"); }
    const engine::InputControlScheme& GamepadScheme() const { return Scheme(gamepadSchemeIndex_, "Gamepad"); }
    const engine::InputControlScheme& TouchScheme() const { return Scheme(touchSchemeIndex_, "Touch"); }
    const engine::InputControlScheme& JoystickScheme() const { return Scheme(joystickSchemeIndex_, "Joystick"); }
    const engine::InputControlScheme& XRScheme() const { return Scheme(xrSchemeIndex_, "XR"); }

    // The asset's own queries, here for convenience.
    const std::optional<std::string>& bindingMask() const { return asset.bindingMask(); }
    void SetBindingMask(std::optional<std::string> group) { asset.SetBindingMask(std::move(group)); }
    const std::optional<std::vector<engine::InputDevice>>& devices() const { return asset.devices(); }
    void SetDevices(std::optional<std::vector<engine::InputDevice>> devices) { asset.SetDevices(std::move(devices)); }
    const std::vector<engine::InputControlScheme>& controlSchemes() const { return asset.controlSchemes(); }
    std::vector<const engine::InputBinding*> bindings() const { return asset.bindings(); }
    bool Contains(const engine::InputAction& action) const { return asset.Contains(action); }
    std::vector<engine::InputAction*> actions() const { return asset.actions(); }
    engine::InputAction* FindAction(std::string_view nameOrPath, bool throwIfNotFound = false) const {
        return asset.FindAction(nameOrPath, throwIfNotFound);
    }
    int FindBinding(const engine::InputBinding& mask, engine::InputAction*& action) const { return asset.FindBinding(mask, action); }

private:
    static const engine::InputActionDefinition& LoadDefinition(engine::World& world);
    const engine::InputControlScheme& Scheme(int& index, std::string_view name) const;

    mutable int keyboardMouseSchemeIndex_ = -1;
    mutable int gamepadSchemeIndex_ = -1;
    mutable int touchSchemeIndex_ = -1;
    mutable int joystickSchemeIndex_ = -1;
    mutable int xrSchemeIndex_ = -1;
};

}  // namespace game
