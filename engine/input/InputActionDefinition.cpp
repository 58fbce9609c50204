/*
 * Reads an input definition from JSON and checks it, collecting every fault with its place instead
 * of stopping at the first. Parse drives the Read functions, which fill plain structs through a
 * shared Reader; the checks that compare entries with each other run only after the entries they
 * need have been read. A faulty entry mostly keeps its defaults so that reading can go on, and
 * Load is what refuses the result when there was any problem. InGroup splits the same group lists
 * that CheckGroups verifies.
 */
#include "engine/input/InputActionDefinition.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/input/InputControl.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>

namespace engine {

namespace {

using Problem = InputActionDefinition::Problem;
using json = nlohmann::json;

// The empty entry lets an action leave out expectedControlType.
constexpr std::array<std::string_view, 6> kControlTypes{"", "Button", "Axis", "Vector2", "Vector3", "Quaternion"};
constexpr std::array<std::string_view, 3> kComposites{"Dpad", "2DVector", "OneModifier"};
// Part names of "Dpad" and "2DVector" composites; a "OneModifier" composite takes kModifierParts
// instead.
constexpr std::array<std::string_view, 4> kDirectionParts{"up", "down", "left", "right"};
constexpr std::array<std::string_view, 2> kModifierParts{"modifier", "binding"};

template <class Range>
bool Contains(const Range& r, std::string_view v) {
    return std::find(std::begin(r), std::end(r), v) != std::end(r);
}

// Walks the document with its JSON pointer, reporting each fault where it is.
class Reader {
public:
    explicit Reader(std::vector<Problem>& problems) : problems_(problems) {}

    // `where` is the JSON pointer of the faulty value, such as "/maps/0/actions/2/type". Callers
    // build it up level by level as they descend.
    void Fault(const std::string& where, std::string message) { problems_.push_back({where, std::move(message)}); }

    bool IsObject(const json& j, const std::string& where) {
        if (j.is_object()) return true;
        Fault(where, "expected an object");
        return false;
    }
    /// Reports members other than `allowed`.
    void OnlyMembers(const json& j, const std::string& where, std::initializer_list<std::string_view> allowed) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!Contains(allowed, it.key())) Fault(where + "/" + it.key(), "unknown member");
    }
    // Leaves `out` untouched when the member is absent or not a string, so the caller's default
    // stands. `required` asks only for presence: an empty string passes.
    void String(const json& j, const std::string& where, const char* key, std::string& out, bool required = false) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) Fault(where + "/" + key, "expected a string, it is missing");
        } else if (!it->is_string()) {
            Fault(where + "/" + key, "expected a string");
        } else {
            out = it->get<std::string>();
        }
    }
    void Bool(const json& j, const std::string& where, const char* key, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_boolean()) out = it->get<bool>();
        else Fault(where + "/" + key, "expected true or false");
    }
    /// The array member `key` (empty when absent or wrong).
    const json& Array(const json& j, const std::string& where, const char* key, bool required = false) {
        // Static, because the function returns a reference: the fallback has to outlive the call.
        // Callers then simply loop over nothing.
        static const json kEmpty = json::array();
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) Fault(where + "/" + key, "expected an array, it is missing");
            return kEmpty;
        }
        if (!it->is_array()) {
            Fault(where + "/" + key, "expected an array");
            return kEmpty;
        }
        return *it;
    }
    /// Processors and interactions are not part of this input system: only empty ones pass.
    void NothingIn(const json& j, const std::string& where, const char* key) {
        std::string s;
        // A value that is not a string is reported by String and leaves `s` empty, so it does not
        // get a second fault below.
        String(j, where, key, s);
        if (!s.empty()) Fault(where + "/" + key, "processors and interactions are not supported");
    }

private:
    std::vector<Problem>& problems_;
};

InputActionData ReadAction(Reader& r, const json& j, const std::string& at) {
    InputActionData a;
    if (!r.IsObject(j, at)) return a;
    r.OnlyMembers(j, at, {"name", "type", "expectedControlType", "initialStateCheck", "processors", "interactions"});
    r.String(j, at, "name", a.name, true);
    std::string type;
    r.String(j, at, "type", type, true);
    // An unrecognised type leaves the action at its default, Value. The last branch asks for the
    // member's presence because a missing type has already been reported as required.
    if (type == "Value") a.type = InputActionType::Value;
    else if (type == "Button") a.type = InputActionType::Button;
    else if (type == "PassThrough") a.type = InputActionType::PassThrough;
    else if (j.contains("type")) r.Fault(at + "/type", "expected \"Value\", \"Button\" or \"PassThrough\", got \"" + type + "\"");
    r.String(j, at, "expectedControlType", a.expectedControlType);
    // A member of the wrong JSON type was reported by String and left the text empty, which is an
    // accepted entry, so it is not reported twice.
    if (!Contains(kControlTypes, a.expectedControlType))
        r.Fault(at + "/expectedControlType", "expected \"Button\", \"Axis\", \"Vector2\", \"Vector3\" or \"Quaternion\"");
    r.Bool(j, at, "initialStateCheck", a.initialStateCheck);
    r.NothingIn(j, at, "processors");
    r.NothingIn(j, at, "interactions");
    return a;
}

InputBinding ReadBinding(Reader& r, const json& j, const std::string& at) {
    InputBinding b;
    // The default binding still takes its place in the map's list. CheckBindings builds its
    // pointers from list positions, so dropping a bad entry would shift the place reported for
    // each later one.
    if (!r.IsObject(j, at)) return b;
    r.OnlyMembers(j, at, {"name", "path", "groups", "action", "isComposite", "isPartOfComposite", "processors", "interactions"});
    r.String(j, at, "name", b.name);
    r.String(j, at, "path", b.path, true);
    r.String(j, at, "groups", b.groups);
    r.String(j, at, "action", b.action, true);
    r.Bool(j, at, "isComposite", b.isComposite);
    r.Bool(j, at, "isPartOfComposite", b.isPartOfComposite);
    r.NothingIn(j, at, "processors");
    r.NothingIn(j, at, "interactions");
    return b;
}

// Actions named by bindings exist; parts follow a composite of their action; paths resolve.
void CheckBindings(Reader& r, const InputActionMapData& map, const std::string& at) {
    // The composite that parts currently attach to. A plain binding ends its run: in the order
    // composite, up, plain, down, the "down" at index 3 is reported as having no composite.
    const InputBinding* composite = nullptr;
    for (size_t i = 0; i < map.bindings.size(); ++i) {
        const InputBinding& b = map.bindings[i];
        std::string where = at + "/bindings/" + std::to_string(i);
        // An empty action name is let through here; only a name that matches no action of the map
        // is a fault.
        if (!b.action.empty() && std::none_of(map.actions.begin(), map.actions.end(), [&](auto& a) { return a.name == b.action; }))
            r.Fault(where + "/action", "no action \"" + b.action + "\" in map \"" + map.name + "\"");
        if (b.isComposite && b.isPartOfComposite) r.Fault(where, "a binding cannot be a composite and a part at once");
        if (b.isComposite) {
            composite = &b;
            if (!Contains(kComposites, b.path))
                r.Fault(where + "/path", "expected a composite \"Dpad\", \"2DVector\" or \"OneModifier\", got \"" + b.path + "\"");
            // A composite's path is a kind and not a control, so it must not reach the path check
            // at the end of the loop.
            continue;
        }
        if (b.isPartOfComposite) {
            if (!composite) r.Fault(where, "a composite part must follow its composite");
            else if (composite->action != b.action) r.Fault(where + "/action", "a part must belong to its composite's action \"" + composite->action + "\"");
            // A part without any composite is checked against the direction names, so a stray
            // "modifier" gets a fault for its name as well as for its position.
            if (composite && composite->path == "OneModifier") {
                if (!Contains(kModifierParts, b.name)) r.Fault(where + "/name", "expected a part \"modifier\" or \"binding\", got \"" + b.name + "\"");
            } else if (!Contains(kDirectionParts, b.name)) {
                r.Fault(where + "/name", "expected a part \"up\", \"down\", \"left\" or \"right\", got \"" + b.name + "\"");
            }
        } else {
            composite = nullptr;
        }
        std::string error;
        // A path is valid when it resolves to at least one control; the resolver supplies the
        // message. Empty paths are skipped.
        if (!b.path.empty() && ResolveControlPath(b.path, error).empty()) r.Fault(where + "/path", error);
    }
}

InputActionMapData ReadMap(Reader& r, const json& j, const std::string& at) {
    InputActionMapData m;
    if (!r.IsObject(j, at)) return m;
    r.OnlyMembers(j, at, {"name", "actions", "bindings"});
    r.String(j, at, "name", m.name, true);
    const json& actions = r.Array(j, at, "actions", true);
    std::set<std::string> names;
    for (size_t i = 0; i < actions.size(); ++i) {
        std::string where = at + "/actions/" + std::to_string(i);
        m.actions.push_back(ReadAction(r, actions[i], where));
        // Names must be unique because lookups return the first match, which would leave a second
        // "Jump" out of reach. Two actions without a name collide here too, both being empty.
        if (!names.insert(m.actions.back().name).second) r.Fault(where + "/name", "a second action \"" + m.actions.back().name + "\"");
    }
    const json& bindings = r.Array(j, at, "bindings");
    for (size_t i = 0; i < bindings.size(); ++i) m.bindings.push_back(ReadBinding(r, bindings[i], at + "/bindings/" + std::to_string(i)));
    // Has to come after both arrays are read: a binding is checked against all actions of the map
    // and against the bindings before it.
    CheckBindings(r, m, at);
    return m;
}

InputControlScheme ReadScheme(Reader& r, const json& j, const std::string& at) {
    InputControlScheme s;
    if (!r.IsObject(j, at)) return s;
    r.OnlyMembers(j, at, {"name", "bindingGroup", "devices"});
    r.String(j, at, "name", s.name, true);
    // Set before the read below, so a scheme without a "bindingGroup" member uses its own name as
    // its group.
    s.bindingGroup = s.name;
    r.String(j, at, "bindingGroup", s.bindingGroup);
    const json& devices = r.Array(j, at, "devices");
    for (size_t i = 0; i < devices.size(); ++i) {
        std::string where = at + "/devices/" + std::to_string(i);
        InputControlScheme::DeviceRequirement d;
        // A bad entry is left out of the list. The places of later faults stay right, as they come
        // from the index in the JSON array.
        if (!r.IsObject(devices[i], where)) continue;
        r.OnlyMembers(devices[i], where, {"devicePath", "isOptional"});
        r.String(devices[i], where, "devicePath", d.devicePath, true);
        r.Bool(devices[i], where, "isOptional", d.isOptional);
        // The bracket is checked separately, so a layout written without its leading '<' is
        // refused even where ParseDeviceLayout accepts it.
        if (!ParseDeviceLayout(d.devicePath) || d.devicePath.front() != '<')
            r.Fault(where + "/devicePath", "expected a device layout such as \"<Keyboard>\", got \"" + d.devicePath + "\"");
        s.devices.push_back(std::move(d));
    }
    return s;
}

// Every group a binding names is some scheme's binding group (when the asset has schemes).
void CheckGroups(Reader& r, const InputActionDefinition& d) {
    // Without schemes there is nothing to compare with, so any group names are accepted.
    if (d.controlSchemes.empty()) return;
    for (size_t m = 0; m < d.maps.size(); ++m) {
        for (size_t i = 0; i < d.maps[m].bindings.size(); ++i) {
            std::string_view groups = d.maps[m].bindings[i].groups;
            while (!groups.empty()) {
                std::string_view group = groups.substr(0, groups.find(';'));
                // Steps over the group and its ';'. The last group has no separator, and the min
                // keeps the step from passing the end. "Gamepad;;Touch" drops 8 characters, then 1
                // for the empty entry, then the remaining 5.
                groups.remove_prefix(std::min(groups.size(), group.size() + 1));
                if (group.empty()) continue;
                if (std::none_of(d.controlSchemes.begin(), d.controlSchemes.end(), [&](auto& s) { return s.bindingGroup == group; }))
                    r.Fault("/maps/" + std::to_string(m) + "/bindings/" + std::to_string(i) + "/groups",
                            "no control scheme has the binding group \"" + std::string(group) + "\"");
            }
        }
    }
}

}  // namespace

// Compares whole entries, so "Keyboard" is not in "Keyboard&Mouse;Gamepad". Empty entries are
// passed over, which means an empty `group` matches nothing.
bool InputBinding::InGroup(std::string_view group) const {
    std::string_view rest = groups;
    while (!rest.empty()) {
        std::string_view g = rest.substr(0, rest.find(';'));
        if (!g.empty() && g == group) return true;
        rest.remove_prefix(std::min(rest.size(), g.size() + 1));
    }
    return false;
}

InputActionDefinition InputActionDefinition::Parse(const json& j, std::vector<Problem>& problems) {
    Reader r(problems);
    InputActionDefinition d;
    if (!r.IsObject(j, "")) return d;
    // "type" is allowed as a member but its value is not looked at here.
    r.OnlyMembers(j, "", {"type", "name", "maps", "controlSchemes"});
    r.String(j, "", "name", d.name);
    const json& maps = r.Array(j, "", "maps", true);
    std::set<std::string> names;
    for (size_t i = 0; i < maps.size(); ++i) {
        std::string where = "/maps/" + std::to_string(i);
        d.maps.push_back(ReadMap(r, maps[i], where));
        // A repeated map name would hide the later map from "Map/Action" lookups, which take the
        // first map of that name.
        if (!names.insert(d.maps.back().name).second) r.Fault(where + "/name", "a second map \"" + d.maps.back().name + "\"");
    }
    const json& schemes = r.Array(j, "", "controlSchemes");
    for (size_t i = 0; i < schemes.size(); ++i) d.controlSchemes.push_back(ReadScheme(r, schemes[i], "/controlSchemes/" + std::to_string(i)));
    // Runs last, since it compares the bindings of every map with the complete list of schemes.
    CheckGroups(r, d);
    return d;
}

std::unique_ptr<InputActionDefinition> InputActionDefinition::Load(const json& j, LoadContext& ctx) {
    std::vector<Problem> problems;
    auto d = std::make_unique<InputActionDefinition>(Parse(j, problems));
    // Puts the loader's current path in front of each pointer, so a fault is placed in the file as
    // a whole even when the definition sits inside a larger document.
    for (Problem& p : problems) ctx.errors->push_back(LoadError{ctx.file, ctx.path() + p.path, std::move(p.message)});
    return problems.empty() ? std::move(d) : nullptr;
}

RIPOSTE_ASSET(InputActionDefinition);

const char* ToString(InputActionType type) {
    switch (type) {
    case InputActionType::Button: return "Button";
    case InputActionType::PassThrough: return "PassThrough";
    // Value also covers any number outside the enumerators, so the result is never null.
    default: return "Value";
    }
}

}  // namespace engine
