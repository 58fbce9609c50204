#pragma once
// InputActionMap: a named set of actions and their bindings ("PlayerInput", "UI"), enabled and
// disabled as one. A disabled map's actions raise nothing.
#include "engine/input/BindingOverride.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputControl.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputActionAsset;

class InputActionMap {
public:
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;
    ~InputActionMap();

    const std::string& name() const { return name_; }
    InputActionAsset& asset() const { return *asset_; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    /// The bindings as the content gives them (overrides change their controls, not these).
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    /// The controls binding `binding` reads now: its path's, with the input system's overrides.
    const std::vector<InputControl>& controls(size_t binding) const { return controls_[binding]; }
    /// The action named `name`; null when none, or throws std::invalid_argument if asked to.
    InputAction* FindAction(std::string_view name, bool throwIfNotFound = false) const;

    bool enabled() const { return enabled_; }
    /// Actions start from the controls as they are now (see InputActionData::initialStateCheck).
    void Enable();
    /// Cancels every started or performed action of the map.
    void Disable();

private:
    friend class InputActionAsset;
    friend class InputAction;
    friend class InputSystem;
    InputActionMap(InputActionAsset& asset, const InputActionMapData& data);

    void Evaluate(const InputSystem& input);
    /// Resolves every binding's controls afresh from its path and `overrides`.
    void ApplyOverrides(const std::vector<BindingOverride>& overrides);
    /// True while binding `binding`'s control `control` is the shortcut of a held modifier.
    bool Shadowed(size_t binding, const InputControl& control, const InputSystem& input) const;
    /// The value of the strongest actuated binding of `action` that the asset's mask lets through.
    Vec2 ReadAction(const InputAction& action, const InputSystem& input) const;
    /// A composite's value from the parts that follow binding `composite`.
    Vec2 ReadComposite(size_t composite, const InputSystem& input) const;
    Vec2 ReadControls(size_t binding, const InputSystem& input) const;
    bool Usable(size_t binding) const;

    InputActionAsset* asset_;
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
    std::vector<std::vector<InputControl>> controls_;  // beside bindings_
    /// The "binding" controls of the map's OneModifier composites, each with its "modifier" part.
    struct Shortcut {
        InputControl control;
        size_t modifier;
    };
    std::vector<Shortcut> shortcuts_;
    bool enabled_ = false;
};

}  // namespace engine
