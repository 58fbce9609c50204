#pragma once
// Controls named by binding paths: "<Keyboard>/w", "<Gamepad>/buttonEast",
// "<Gamepad>/leftStick/up", "<Mouse>/position", "<Touchscreen>/touch*/press", "*/{Submit}".
// A path names a device layout in angle brackets (or "*" for any) and a control on it, or a
// usage in braces that each device maps to its own control. Pens, joysticks without a gamepad
// mapping and XR controllers are known layouts that this platform never has: their controls
// always read zero.
#include "engine/core/Math.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputSystem;

enum class InputDevice { Keyboard, Mouse, Gamepad, Touchscreen, Pen, Joystick, XRController };

struct InputControl {
    enum class Kind {
        Key,             // `code` (and `code2`, for "shift" and the like) are SDL scancodes
        MousePosition,
        MouseDelta,
        MouseScroll,
        MouseButton,     // `code` is an engine::MouseButton
        GamepadButton,   // `code` is an SDL_GameControllerButton
        GamepadTrigger,  // `code` is an SDL_GameControllerAxis
        LeftStick,
        RightStick,
        Dpad,
        TouchPosition,   // the first real finger still down
        TouchPress,      // 1 while any real finger is down
        Absent,          // a device this platform never has
    };
    /// Which piece of a two-axis control: the whole, one direction (0..1) or one axis (−1..1).
    enum class Part { Whole, Up, Down, Left, Right, X, Y };

    InputDevice device = InputDevice::Keyboard;
    Kind kind = Kind::Absent;
    int code = 0;
    int code2 = -1;
    Part part = Part::Whole;

    /// The control's value now: buttons and one-axis controls in x, two-axis controls as they
    /// are; on gamepads, the pad pushed hardest.
    Vec2 Read(const InputSystem& input) const;
    /// True for a control with two axes read whole (a stick, the d-pad, the pointer).
    bool TwoAxis() const;

    bool operator==(const InputControl&) const = default;
};

/// The control path that names `control` ("<Keyboard>/w", "<Gamepad>/dpad/left"); empty for a
/// control no path names (a key without a name here).
std::string ControlPath(const InputControl& control);

/// What a player reads for `control` on a screen: "W", "Left Shift", "A", "LB", "D-pad Left".
std::string ControlDisplayName(const InputControl& control);

/// The device of a layout name, with or without angle brackets ("<Keyboard>", "Gamepad").
std::optional<InputDevice> ParseDeviceLayout(std::string_view layout);

/// The controls `path` names (a usage may name several); nothing and an `error` when wrong.
std::vector<InputControl> ResolveControlPath(std::string_view path, std::string& error);

}  // namespace engine
