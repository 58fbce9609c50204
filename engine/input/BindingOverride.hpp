#pragma once
// BindingOverride: the player's own control for one binding of the content's input maps, on one
// device. It names the binding by its action and its path as the content gives them (and the
// composite part, for parts), never by position, so a content update that adds or reorders
// bindings keeps every override on the binding it was made for, and one whose binding is gone
// simply no longer applies.
//
//   {"PlayerInput/Jump", "", "<Keyboard>/w", InputDevice::Keyboard, "<Keyboard>/k"}
//
// A binding read through several devices ("*/{Cancel}": Escape and the pad's east button) keeps
// the other devices' controls: the override replaces only its own device's.
#include "engine/input/InputControl.hpp"

#include <string>
#include <string_view>

namespace engine {

struct InputBinding;

struct BindingOverride {
    std::string action;   // "PlayerInput/Jump"
    std::string part;     // the composite part's name ("left", "binding"); empty for a plain binding
    std::string binding;  // the binding's path in the content
    InputDevice device = InputDevice::Keyboard;
    std::string control;  // the control path read instead; empty: nothing on this device

    /// True when this override is for binding `b` of the map named `map`.
    bool Matches(std::string_view map, const InputBinding& b) const;
    bool operator==(const BindingOverride&) const = default;
};

}  // namespace engine
