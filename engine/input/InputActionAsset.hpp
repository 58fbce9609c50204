#pragma once
// InputActionAsset: the live actions of one InputActionDefinition. Every user makes its own, so
// each has its own enabled state and callbacks: the player's asset can be switched off on death
// while the screen manager's asset still hears the pause key.
#include "engine/input/InputActionDefinition.hpp"
#include "engine/input/InputActionMap.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputSystem;

class InputActionAsset {
public:
    /// Live maps for `definition`, fed by `input`; every map starts disabled.
    InputActionAsset(InputSystem& input, const InputActionDefinition& definition);
    /// Leaves quietly: no cancel is raised from here, as the listeners may be going too.
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }
    /// The input system feeding this asset; null once it is gone (the world closed first).
    InputSystem* input() const { return input_; }

    /// The map named `name`; null when none, or throws std::invalid_argument if asked to.
    InputActionMap* FindActionMap(std::string_view name, bool throwIfNotFound = false) const;
    /// "Map/Action", or "Action" searched through every map in order.
    InputAction* FindAction(std::string_view nameOrPath, bool throwIfNotFound = false) const;
    /// The index of the control scheme named `name`, −1 when none.
    int FindControlSchemeIndex(std::string_view name) const;
    /// Every action of every map, in order.
    std::vector<InputAction*> actions() const;
    /// Every binding of every map, in order.
    std::vector<const InputBinding*> bindings() const;
    bool Contains(const InputAction& action) const;
    /// The first binding that matches `mask` (its non-empty path, name, action and groups), as
    /// an index into its action's bindings, with the action in `action`; −1 when none.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;

    /// Only bindings in this binding group take part (none: all of them).
    const std::optional<std::string>& bindingMask() const { return bindingMask_; }
    void SetBindingMask(std::optional<std::string> group) { bindingMask_ = std::move(group); }
    /// Only controls of these devices take part (none: every device).
    const std::optional<std::vector<InputDevice>>& devices() const { return devices_; }
    void SetDevices(std::optional<std::vector<InputDevice>> devices) { devices_ = std::move(devices); }

    /// Enables or disables every map.
    void Enable();
    void Disable();
    /// True while any map is enabled.
    bool enabled() const;

private:
    friend class InputSystem;
    void Detach() { input_ = nullptr; }

    InputSystem* input_;
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> schemes_;
    std::optional<std::string> bindingMask_;
    std::optional<std::vector<InputDevice>> devices_;
};

}  // namespace engine
