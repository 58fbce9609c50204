/*
 * Turns binding paths into InputControl values, reads those values from the devices, and turns
 * them back into paths or names for a screen. ResolveControlPath splits a path into layout and
 * control, picks the devices, and hands the rest to one parser per device, or to UsageOf for a
 * name in braces. The result is plain data that holds no device, so InputControl::Read takes the
 * input system on each call and looks at its state then. ControlPath and ControlDisplayName go the
 * other way over the same name tables, so a name added to a table serves both parsing and writing.
 */
#include "engine/input/InputControl.hpp"

#include "engine/input/InputSystem.hpp"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {

using Kind = InputControl::Kind;
using Part = InputControl::Part;

// One row of a name table. code2 is a second code that counts as the same control, and -1 means
// there is none.
struct Named {
    std::string_view name;
    int code;
    int code2 = -1;
};

// Searched by name when parsing and by the pair of codes in KeyName. "shift" and "leftShift" share
// their first code and differ only in code2, so a reverse search has to compare both. Letters,
// digits and function keys are absent because KeyboardControl computes them.
constexpr std::array kKeys{
    Named{"space", SDL_SCANCODE_SPACE}, Named{"enter", SDL_SCANCODE_RETURN}, Named{"numpadEnter", SDL_SCANCODE_KP_ENTER},
    Named{"escape", SDL_SCANCODE_ESCAPE}, Named{"tab", SDL_SCANCODE_TAB}, Named{"backspace", SDL_SCANCODE_BACKSPACE},
    Named{"upArrow", SDL_SCANCODE_UP}, Named{"downArrow", SDL_SCANCODE_DOWN}, Named{"leftArrow", SDL_SCANCODE_LEFT},
    Named{"rightArrow", SDL_SCANCODE_RIGHT}, Named{"shift", SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
    Named{"leftShift", SDL_SCANCODE_LSHIFT}, Named{"rightShift", SDL_SCANCODE_RSHIFT},
    Named{"ctrl", SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL}, Named{"leftCtrl", SDL_SCANCODE_LCTRL},
    Named{"rightCtrl", SDL_SCANCODE_RCTRL}, Named{"alt", SDL_SCANCODE_LALT, SDL_SCANCODE_RALT},
    Named{"leftAlt", SDL_SCANCODE_LALT}, Named{"rightAlt", SDL_SCANCODE_RALT}, Named{"minus", SDL_SCANCODE_MINUS},
    Named{"equals", SDL_SCANCODE_EQUALS}, Named{"comma", SDL_SCANCODE_COMMA}, Named{"period", SDL_SCANCODE_PERIOD},
    Named{"slash", SDL_SCANCODE_SLASH}, Named{"backslash", SDL_SCANCODE_BACKSLASH},
    Named{"semicolon", SDL_SCANCODE_SEMICOLON}, Named{"quote", SDL_SCANCODE_APOSTROPHE},
    Named{"backquote", SDL_SCANCODE_GRAVE}, Named{"leftBracket", SDL_SCANCODE_LEFTBRACKET},
    Named{"rightBracket", SDL_SCANCODE_RIGHTBRACKET}, Named{"delete", SDL_SCANCODE_DELETE},
    Named{"insert", SDL_SCANCODE_INSERT}, Named{"home", SDL_SCANCODE_HOME}, Named{"end", SDL_SCANCODE_END},
    Named{"pageUp", SDL_SCANCODE_PAGEUP}, Named{"pageDown", SDL_SCANCODE_PAGEDOWN},
};

// Searched by name in GamepadControl and by code in ControlPath, so each code needs a single name
// here for a path to survive the round trip.
constexpr std::array kPadButtons{
    Named{"buttonSouth", SDL_CONTROLLER_BUTTON_A}, Named{"buttonEast", SDL_CONTROLLER_BUTTON_B},
    Named{"buttonWest", SDL_CONTROLLER_BUTTON_X}, Named{"buttonNorth", SDL_CONTROLLER_BUTTON_Y},
    Named{"leftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, Named{"rightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    Named{"start", SDL_CONTROLLER_BUTTON_START}, Named{"select", SDL_CONTROLLER_BUTTON_BACK},
    Named{"leftStickPress", SDL_CONTROLLER_BUTTON_LEFTSTICK}, Named{"rightStickPress", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
};

// Part::Whole has no row: a path without a sub-control means the whole, and PartName gives an
// empty name for it.
constexpr std::array<std::pair<std::string_view, Part>, 6> kParts{{
    {"up", Part::Up}, {"down", Part::Down}, {"left", Part::Left}, {"right", Part::Right}, {"x", Part::X}, {"y", Part::Y}}};

// The row order is also the order in which a "*" path yields its controls. A device without a row
// could be neither parsed nor written by ControlPath.
constexpr std::array<std::pair<std::string_view, InputDevice>, 7> kLayouts{{
    {"Keyboard", InputDevice::Keyboard}, {"Mouse", InputDevice::Mouse}, {"Gamepad", InputDevice::Gamepad},
    {"Touchscreen", InputDevice::Touchscreen}, {"Pen", InputDevice::Pen}, {"Joystick", InputDevice::Joystick},
    {"XRController", InputDevice::XRController}}};

// Compares names exactly, case included. The pointer leads into the table itself, which for the
// constant tables above stays valid for the whole run.
template <class Table>
const Named* Find(const Table& table, std::string_view name) {
    for (const Named& n : table)
        if (n.name == name) return &n;
    return nullptr;
}

// These have to be the devices that reach the default case of ControlOf. One missing here would
// still resolve by control name, but its usages would come back empty and be reported as an error.
bool HasNoDevice(InputDevice d) {
    return d == InputDevice::Pen || d == InputDevice::Joystick || d == InputDevice::XRController;
}

// Tries the computed ranges first and the table last. A single "f" is the letter, since the
// function key branch needs at least two characters.
std::optional<InputControl> KeyboardControl(std::string_view name) {
    InputControl c{InputDevice::Keyboard, Kind::Key};
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        // SDL numbers the letter scancodes in alphabetical order, so "w" is SDL_SCANCODE_A + 22.
        c.code = SDL_SCANCODE_A + (name[0] - 'a');
    } else if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') {
        // SDL places 0 after 9, not before 1, which is why "0" needs its own branch below.
        c.code = SDL_SCANCODE_1 + (name[0] - '1');
    } else if (name == "0") {
        c.code = SDL_SCANCODE_0;
    } else if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' && std::all_of(name.begin() + 1, name.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        // The condition has let through one or two digits and nothing else, so stoi can neither
        // throw nor overflow. "f12" gives 12 and SDL_SCANCODE_F1 + 11, while "f0" and "f13" are
        // refused on the next line.
        int n = std::stoi(std::string(name.substr(1)));
        if (n < 1 || n > 12) return std::nullopt;
        c.code = SDL_SCANCODE_F1 + (n - 1);
    } else if (const Named* k = Find(kKeys, name)) {
        c.code = k->code;
        c.code2 = k->code2;
    } else {
        return std::nullopt;
    }
    return c;
}

std::optional<InputControl> MouseControl(std::string_view name) {
    InputControl c{InputDevice::Mouse};
    if (name == "position") c.kind = Kind::MousePosition;
    else if (name == "delta") c.kind = Kind::MouseDelta;
    else if (name == "scroll") c.kind = Kind::MouseScroll;
    else if (name == "leftButton") c = {InputDevice::Mouse, Kind::MouseButton, static_cast<int>(MouseButton::Left)};
    else if (name == "middleButton") c = {InputDevice::Mouse, Kind::MouseButton, static_cast<int>(MouseButton::Middle)};
    else if (name == "rightButton") c = {InputDevice::Mouse, Kind::MouseButton, static_cast<int>(MouseButton::Right)};
    else return std::nullopt;
    return c;
}

// `name` is "leftStick", "leftStick/up", "buttonEast" …
std::optional<InputControl> GamepadControl(std::string_view name) {
    InputControl c{InputDevice::Gamepad};
    // With no slash, find returns npos and the head is the whole name. "leftStick/up" splits into
    // "leftStick" and "up".
    std::string_view head = name.substr(0, name.find('/'));
    // The size test keeps substr from starting past the end, which would throw, when the name has
    // no slash.
    std::string_view sub = head.size() < name.size() ? name.substr(head.size() + 1) : std::string_view{};
    // The order of this chain matters: sticks and the d-pad come first because they alone accept a
    // sub-control. The test after them turns away names such as "buttonEast/up" before the
    // triggers and buttons are tried.
    if (head == "leftStick") c.kind = Kind::LeftStick;
    else if (head == "rightStick") c.kind = Kind::RightStick;
    else if (head == "dpad") c.kind = Kind::Dpad;
    else if (!sub.empty()) return std::nullopt;
    else if (head == "leftTrigger") c = {InputDevice::Gamepad, Kind::GamepadTrigger, SDL_CONTROLLER_AXIS_TRIGGERLEFT};
    else if (head == "rightTrigger") c = {InputDevice::Gamepad, Kind::GamepadTrigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
    else if (const Named* b = Find(kPadButtons, head)) c = {InputDevice::Gamepad, Kind::GamepadButton, b->code};
    else return std::nullopt;
    if (!sub.empty()) {
        auto it = std::find_if(kParts.begin(), kParts.end(), [&](auto& p) { return p.first == sub; });
        if (it == kParts.end()) return std::nullopt;
        c.part = it->second;
    }
    return c;
}

std::optional<InputControl> TouchControl(std::string_view name) {
    for (std::string_view prefix : {"touch*/", "primaryTouch/"})
        if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
    if (name == "position") return InputControl{InputDevice::Touchscreen, Kind::TouchPosition};
    if (name == "press") return InputControl{InputDevice::Touchscreen, Kind::TouchPress};
    return std::nullopt;
}

// For a device the platform never has, the name is not checked: whatever it is, the result is an
// Absent control. Bindings for pens or XR controllers therefore load without an error.
std::optional<InputControl> ControlOf(InputDevice device, std::string_view name) {
    switch (device) {
    case InputDevice::Keyboard: return KeyboardControl(name);
    case InputDevice::Mouse: return MouseControl(name);
    case InputDevice::Gamepad: return GamepadControl(name);
    case InputDevice::Touchscreen: return TouchControl(name);
    default: return InputControl{device, Kind::Absent};
    }
}

// The controls each device gives a usage ("Submit": Enter and the numeric keypad's Enter on a
// keyboard; "Cancel"); none when it has no such usage.
std::vector<InputControl> UsageOf(InputDevice device, std::string_view usage) {
    // One Absent control stands for whatever usage was asked, so a usage path for such a device is
    // not taken for a mistake.
    if (HasNoDevice(device)) return {InputControl{device, Kind::Absent}};
    std::vector<InputControl> out;
    auto add = [&](std::optional<InputControl> c) {
        if (c) out.push_back(*c);
    };
    if (usage == "Submit") {
        if (device == InputDevice::Keyboard) {
            add(KeyboardControl("enter"));
            add(KeyboardControl("numpadEnter"));
        }
        if (device == InputDevice::Gamepad) add(GamepadControl("buttonSouth"));
    } else if (usage == "Cancel") {
        if (device == InputDevice::Keyboard) add(KeyboardControl("escape"));
        if (device == InputDevice::Gamepad) add(GamepadControl("buttonEast"));
    }
    return out;
}

// Positive y is up. The four directions drop the opposite half: for (-0.5, 0.8), Left is 0.5, Up
// is 0.8, and Right and Down are 0. X and Y keep their sign. Whole falls to the default and gives
// 0, so callers must not pass it.
float PartOf(Vec2 v, Part part) {
    switch (part) {
    case Part::Up: return std::max(0.0f, v.y);
    case Part::Down: return std::max(0.0f, -v.y);
    case Part::Left: return std::max(0.0f, -v.x);
    case Part::Right: return std::max(0.0f, v.x);
    case Part::X: return v.x;
    case Part::Y: return v.y;
    default: return 0.0f;
    }
}

Vec2 Pressed(bool held) { return {held ? 1.0f : 0.0f, 0.0f}; }

}  // namespace

// Brackets come off only as a pair, so "<Keyboard" matches nothing. The comparison is
// case-sensitive.
std::optional<InputDevice> ParseDeviceLayout(std::string_view layout) {
    if (layout.size() >= 2 && layout.front() == '<' && layout.back() == '>') layout = layout.substr(1, layout.size() - 2);
    for (auto& [name, device] : kLayouts)
        if (name == layout) return device;
    return std::nullopt;
}

// Sets error only on failure and does not clear it on success, so callers should judge by whether
// the result is empty.
std::vector<InputControl> ResolveControlPath(std::string_view path, std::string& error) {
    // The first slash is the divider. Later ones stay in the control, so "<Gamepad>/leftStick/up"
    // leaves "leftStick/up" for GamepadControl.
    size_t slash = path.find('/');
    if (slash == std::string_view::npos || slash + 1 == path.size()) {
        error = "expected a control path such as \"<Keyboard>/w\", got \"" + std::string(path) + "\"";
        return {};
    }
    std::string_view layout = path.substr(0, slash);
    std::string_view control = path.substr(slash + 1);
    std::vector<InputDevice> devices;
    if (layout == "*") {
        for (auto& entry : kLayouts) devices.push_back(entry.second);
    } else if (auto d = ParseDeviceLayout(layout); d && layout.front() == '<') {
        // ParseDeviceLayout also takes bare names, so the condition asks for '<' as well, and
        // "Keyboard/w" is an error here. A found device means the layout is not empty, which makes
        // front() valid.
        devices.push_back(*d);
    } else {
        error = "unknown device layout \"" + std::string(layout) + "\"";
        return {};
    }

    std::vector<InputControl> out;
    // "{}" is too short to be a usage and is looked up as an ordinary control name.
    bool usage = control.size() > 2 && control.front() == '{' && control.back() == '}';
    for (InputDevice d : devices) {
        std::vector<InputControl> controls;
        if (usage) controls = UsageOf(d, control.substr(1, control.size() - 2));
        else if (auto c = ControlOf(d, control)) controls.push_back(*c);
        for (const InputControl& c : controls)
            if (c.kind != Kind::Absent || layout != "*") out.push_back(c);
    }
    if (out.empty()) error = "no control \"" + std::string(control) + "\" on " + std::string(layout);
    return out;
}

// Kinds that are not on a gamepad return from the first switch. The gamepad kinds leave it through
// its default and go on to the loop over the pads.
Vec2 InputControl::Read(const InputSystem& input) const {
    Vec2 v;
    switch (kind) {
    case Kind::Key: {
        const Keyboard& k = input.keyboard();
        // A code2 of -1 is no scancode, so it must be tested before it is passed on. Either key of
        // a pair counts as held.
        bool held = k.IsPressed(static_cast<SDL_Scancode>(code)) || (code2 >= 0 && k.IsPressed(static_cast<SDL_Scancode>(code2)));
        return Pressed(held);
    }
    case Kind::MousePosition: return input.mouse().position();
    case Kind::MouseDelta: return input.mouse().delta();
    case Kind::MouseScroll: return input.mouse().scroll();
    case Kind::MouseButton: return Pressed(input.mouse().IsPressed(static_cast<MouseButton>(code)));
    // Takes the first match in the order of fingers(). With no finger down the result is zero,
    // which looks like a touch at the origin; TouchPress tells the two apart.
    case Kind::TouchPosition:
        for (const Finger& f : input.touchscreen().fingers())
            if (f.isDown && !f.fromMouse) return f.screenPosition;
        return {};
    case Kind::TouchPress:
        for (const Finger& f : input.touchscreen().fingers())
            if (f.isDown && !f.fromMouse) return Pressed(true);
        return {};
    case Kind::Absent: return {};
    default: break;
    }
    // Gamepad controls: every pad counts, the one pushed hardest wins.
    float best = -1.0f;
    // best starts below any strength, so the first pad is taken even at rest. The strict
    // comparison keeps the earlier pad on a tie.
    for (const auto& pad : input.gamepads()) {
        Vec2 value;
        switch (kind) {
        case Kind::GamepadButton: value = Pressed(pad->IsPressed(static_cast<SDL_GameControllerButton>(code))); break;
        case Kind::GamepadTrigger: value = {pad->Axis(static_cast<SDL_GameControllerAxis>(code)), 0.0f}; break;
        case Kind::LeftStick: value = pad->leftStick(); break;
        case Kind::RightStick: value = pad->rightStick(); break;
        default: value = pad->dpad(); break;
        }
        // The part is cut out before pads are compared. For Up, a pad at (0.9, 0) counts 0 and one
        // at (0, 0.4) counts 0.4, so the second wins; comparing whole sticks would pick the first
        // and report 0.
        if (part != Part::Whole) value = {PartOf(value, part), 0.0f};
        // Single axes compete by magnitude and keep their sign: -0.8 beats 0.3 and is returned as
        // -0.8.
        float strength = part == Part::X || part == Part::Y ? std::abs(value.x) : value.Length();
        if (strength > best) {
            best = strength;
            v = value;
        }
    }
    return v;
}

}  // namespace engine

namespace engine {

namespace {

std::string_view PartName(Part part) {
    for (auto& [name, p] : kParts)
        if (p == part) return name;
    return {};
}

// The inverse of KeyboardControl. The ranges ask for code2 < 0 so that a key pair goes on to the
// table, where left and right shift together give "shift" and left shift alone gives "leftShift".
// A key in neither gives an empty name.
std::string KeyName(int code, int code2) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z && code2 < 0) return std::string(1, static_cast<char>('a' + (code - SDL_SCANCODE_A)));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9 && code2 < 0) return std::string(1, static_cast<char>('1' + (code - SDL_SCANCODE_1)));
    if (code == SDL_SCANCODE_0 && code2 < 0) return "0";
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12 && code2 < 0) return "f" + std::to_string(code - SDL_SCANCODE_F1 + 1);
    for (const Named& k : kKeys)
        if (k.code == code && k.code2 == code2) return std::string(k.name);
    return {};
}

}  // namespace

// A stick or d-pad cut down to a part has its value in x alone, so it counts as one axis.
bool InputControl::TwoAxis() const {
    switch (kind) {
    case Kind::MousePosition:
    case Kind::MouseDelta:
    case Kind::MouseScroll:
    case Kind::TouchPosition: return true;
    case Kind::LeftStick:
    case Kind::RightStick:
    case Kind::Dpad: return part == Part::Whole;
    default: return false;
    }
}

std::string ControlPath(const InputControl& c) {
    std::string control;
    switch (c.kind) {
    case Kind::Key: control = KeyName(c.code, c.code2); break;
    case Kind::MousePosition: control = "position"; break;
    case Kind::MouseDelta: control = "delta"; break;
    case Kind::MouseScroll: control = "scroll"; break;
    case Kind::MouseButton:
        control = c.code == static_cast<int>(MouseButton::Left) ? "leftButton" : c.code == static_cast<int>(MouseButton::Middle) ? "middleButton" : "rightButton";
        break;
    case Kind::GamepadButton:
        for (const Named& b : kPadButtons)
            if (b.code == c.code) control = b.name;
        break;
    case Kind::GamepadTrigger: control = c.code == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? "leftTrigger" : "rightTrigger"; break;
    case Kind::LeftStick:
    case Kind::RightStick:
    case Kind::Dpad:
        control = c.kind == Kind::LeftStick ? "leftStick" : c.kind == Kind::RightStick ? "rightStick" : "dpad";
        if (c.part != Part::Whole) {
            control += '/';
            control += PartName(c.part);
        }
        break;
    case Kind::TouchPosition: control = "touch*/position"; break;
    case Kind::TouchPress: control = "touch*/press"; break;
    case Kind::Absent: break;
    }
    // Absent controls, unnamed keys and unlisted pad buttons end here, before a path with a layout
    // but no control could be built.
    if (control.empty()) return {};
    for (auto& [name, device] : kLayouts)
        if (device == c.device) {
            // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "<" + string.
            std::string path = "<";
            path += name;
            path += ">/";
            path += control;
            return path;
        }
    return {};
}

std::string ControlDisplayName(const InputControl& c) {
    // The empty first row matches the empty name PartName gives for Part::Whole, so a whole stick
    // gets no suffix.
    static const std::array<std::pair<std::string_view, std::string_view>, 7> kPartNames{{
        {"", ""}, {"up", " Up"}, {"down", " Down"}, {"left", " Left"}, {"right", " Right"}, {"x", " X"}, {"y", " Y"}}};
    std::string part;
    for (auto& [name, shown] : kPartNames)
        if (name == PartName(c.part)) part = shown;
    switch (c.kind) {
    case Kind::Key: {
        // For a key pair, code is the left key: "Left Shift" loses its first five characters and
        // becomes "Shift". SDL gives an empty string for a scancode it has no name for, and the
        // number is shown instead.
        std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(c.code));
        // "shift", "ctrl", "alt": either side.
        if (c.code2 >= 0 && name.starts_with("Left ")) name.erase(0, 5);
        return name.empty() ? "Key " + std::to_string(c.code) : name;
    }
    case Kind::MouseButton:
        return c.code == static_cast<int>(MouseButton::Left) ? "Left Click" : c.code == static_cast<int>(MouseButton::Middle) ? "Middle Click" : "Right Click";
    case Kind::GamepadButton:
        switch (c.code) {
        case SDL_CONTROLLER_BUTTON_A: return "A";
        case SDL_CONTROLLER_BUTTON_B: return "B";
        case SDL_CONTROLLER_BUTTON_X: return "X";
        case SDL_CONTROLLER_BUTTON_Y: return "Y";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB";
        case SDL_CONTROLLER_BUTTON_START: return "Start";
        case SDL_CONTROLLER_BUTTON_BACK: return "Back";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "L3";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "R3";
        default: return "Button " + std::to_string(c.code);
        }
    case Kind::GamepadTrigger: return c.code == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? "LT" : "RT";
    case Kind::LeftStick: return "Left Stick" + part;
    case Kind::RightStick: return "Right Stick" + part;
    case Kind::Dpad: return "D-pad" + part;
    // Pointer and touch controls show their path, such as "<Mouse>/scroll". Absent ones give an
    // empty string.
    default: return ControlPath(c);
    }
}

}  // namespace engine
