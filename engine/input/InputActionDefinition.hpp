#pragma once
// InputActionDefinition: an input-action asset as content describes it (content/input/*.json):
// action maps with their actions and bindings, and control schemes. It is only a description;
// an InputActionAsset made from it holds the live actions, and every user makes its own.
//
//   { "type": "InputActionDefinition", "name": "PlayerInputControl",
//     "maps": [ { "name": "PlayerInput",
//                 "actions": [ { "name": "Jump", "type": "Button", "expectedControlType": "Button" } ],
//                 "bindings": [ { "path": "<Keyboard>/w", "action": "Jump", "groups": "Keyboard&Mouse" } ] } ],
//     "controlSchemes": [ { "name": "Keyboard&Mouse", "bindingGroup": "Keyboard&Mouse",
//                           "devices": [ { "devicePath": "<Keyboard>" } ] } ] }
//
// A composite binding ("isComposite": true, "path": "Dpad" or "2DVector") is followed by its part
// bindings ("isPartOfComposite": true, "name": "up" / "down" / "left" / "right"). A "OneModifier"
// composite is a shortcut: its "binding" part counts only while its "modifier" part is held, and
// while it is held, plain bindings of the same map on that binding's control read nothing (LB + d-pad
// left is not also d-pad left).
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LoadContext;

/// Value: reports every change while actuated. Button: one press, one release. PassThrough:
/// every change of any bound control, with no start or cancel.
enum class InputActionType { Value, Button, PassThrough };

struct InputActionData {
    std::string name;
    InputActionType type = InputActionType::Value;
    /// "Button", "Axis", "Vector2", "Vector3", "Quaternion" or empty.
    std::string expectedControlType;
    /// When true, a control already held as the action is enabled triggers it at once.
    bool initialStateCheck = false;
};

struct InputBinding {
    /// A composite's own name ("WASD"), or a part's name ("up"); empty for plain bindings.
    std::string name;
    /// A control path ("<Keyboard>/w"), or a composite's kind ("Dpad", "2DVector").
    std::string path;
    /// The binding groups (control-scheme names) as written, separated by ';' ("" entries ignored).
    std::string groups;
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    /// True when `group` is one of this binding's groups.
    bool InGroup(std::string_view group) const;
};

struct InputActionMapData {
    std::string name;
    std::vector<InputActionData> actions;
    std::vector<InputBinding> bindings;
};

struct InputControlScheme {
    struct DeviceRequirement {
        std::string devicePath;  // "<Keyboard>"
        bool isOptional = false;
    };
    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> devices;
};

class InputActionDefinition {
public:
    std::string name;
    std::vector<InputActionMapData> maps;
    std::vector<InputControlScheme> controlSchemes;

    /// One fault found while reading: JSON pointer inside the file and what was expected.
    struct Problem {
        std::string path;
        std::string message;
    };
    /// Reads a definition; every fault goes to `problems` (all of them, not just the first).
    static InputActionDefinition Parse(const nlohmann::json& json, std::vector<Problem>& problems);
    /// The content loader: null after reporting every fault into `ctx`.
    static std::unique_ptr<InputActionDefinition> Load(const nlohmann::json& json, LoadContext& ctx);
};

const char* ToString(InputActionType type);

}  // namespace engine
