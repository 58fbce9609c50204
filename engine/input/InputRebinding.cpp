/*
 * Turns a player's choice of control into binding overrides on the input system, and keeps the
 * stored settings in step with them. Rebind and Clear both end in Set, which checks the slot and
 * the control, looks for a binding to swap with and tests the kept actions against the outcome,
 * all before it changes anything. Only then does it edit a copy of the override list, hand the
 * list over whole and save it. Load goes the other way, from stored JSON text to checked
 * overrides. No bindings are cached here: current controls come from the map and overrides from
 * the input system.
 */
#include "engine/input/InputRebinding.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/input/InputActionMap.hpp"
#include "engine/input/InputSystem.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

using json = nlohmann::json;
using Kind = InputControl::Kind;
using Part = InputControl::Part;

// Load walks this list, so a device added to SettingsKey is read back at start-up only if it
// stands here too.
constexpr InputDevice kRebound[] = {InputDevice::Keyboard, InputDevice::Gamepad};

// The "Map/Action" form that overrides and `keepBound` are compared by; Load refuses an action
// without the slash.
std::string ActionOf(const InputActionMap& map, size_t binding) { return map.name() + "/" + map.bindings()[binding].action; }

// Empty for a plain binding even if it has a name, so that name does not become part of the
// override's identity.
std::string PartOf(const InputBinding& b) { return b.isPartOfComposite ? b.name : std::string{}; }

// A path may resolve to several controls; the first in list order stands for the binding on this
// device.
std::optional<InputControl> FirstOn(const std::vector<InputControl>& controls, InputDevice device) {
    for (const InputControl& c : controls)
        if (c.device == device) return c;
    return std::nullopt;
}

/// The control the content gives binding `binding` on `device`.
std::optional<InputControl> DefaultOn(const InputActionMap& map, size_t binding, InputDevice device) {
    // The message is dropped: all that counts here is whether a control of the device comes back.
    std::string error;
    return FirstOn(ResolveControlPath(map.bindings()[binding].path, error), device);
}

/// The composite that part `binding` belongs to.
size_t CompositeOf(const InputActionMap& map, size_t binding) {
    while (binding > 0 && !map.bindings()[binding].isComposite) --binding;
    // Relies on parts following their composite's head directly. For a head at 4 with parts 5 and
    // 6, binding 6 walks back to 4.
    return binding;
}

// True for both the modifier and the button part of such a composite, and false for its head,
// which is not a part itself.
bool IsModifierComposite(const InputActionMap& map, size_t binding) {
    const InputBinding& b = map.bindings()[binding];
    return b.isPartOfComposite && map.bindings()[CompositeOf(map, binding)].path == "OneModifier";
}

/// The modifier controls on `device` that binding `binding` needs held (none for a plain binding).
std::vector<InputControl> ModifiersOf(const InputActionMap& map, size_t binding, InputDevice device) {
    std::vector<InputControl> out;
    if (!IsModifierComposite(map, binding)) return out;
    const auto& bindings = map.bindings();
    // Starts just past the head and ends at the first binding that is not a part, so the next
    // composite's modifiers are not picked up.
    for (size_t p = CompositeOf(map, binding) + 1; p < bindings.size() && bindings[p].isPartOfComposite; ++p)
        if (bindings[p].name == "modifier")
            for (const InputControl& c : map.controls(p))
                if (c.device == device) out.push_back(c);
    return out;
}

/// Two controls that a press of one key or button would both read.
bool Overlaps(const InputControl& a, const InputControl& b) {
    if (a.device != b.device || a.kind != b.kind) return false;
    if (a.kind == Kind::Key) {
        // A key control can carry two codes, and one shared code is enough. Negative codes are
        // skipped, or two keys that both lack a second code would seem to match: codes {5, -1} and
        // {7, -1} do not overlap.
        auto has = [](const InputControl& c, int code) { return code >= 0 && (c.code == code || c.code2 == code); };
        return has(b, a.code) || has(b, a.code2);
    }
    if (a.code != b.code) return false;
    // A whole stick or d-pad overlaps each of its directions, while two different directions of it
    // do not overlap each other.
    return a.part == b.part || a.part == Part::Whole || b.part == Part::Whole;
}

}  // namespace

InputRebinding::InputRebinding(InputSystem& input, Settings* settings) : input_(input), settings_(settings) {}

std::vector<size_t> InputRebinding::Slots(const InputActionMap& map, InputDevice device) {
    std::vector<size_t> out;
    const auto& bindings = map.bindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        const InputBinding& b = bindings[i];
        if (b.isComposite || (IsModifierComposite(map, i) && b.name == "modifier")) continue;
        // The content's default counts as well as the current control, so a binding the player has
        // cleared stays listed and can be bound again.
        if (FirstOn(map.controls(i), device) || DefaultOn(map, i, device)) out.push_back(i);
    }
    return out;
}

std::optional<InputControl> InputRebinding::Current(const InputActionMap& map, size_t binding, InputDevice device) {
    return FirstOn(map.controls(binding), device);
}

std::string InputRebinding::DisplayName(const InputActionMap& map, size_t binding, InputDevice device) {
    auto current = Current(map, binding, device);
    if (!current) return "—";
    std::string out;
    for (const InputControl& m : ModifiersOf(map, binding, device)) out += ControlDisplayName(m) + " + ";
    return out + ControlDisplayName(*current);
}

InputRebinding::Result InputRebinding::Rebind(const InputActionMap& map, size_t binding, InputDevice device, std::string_view control) {
    std::string error;
    auto controls = ResolveControlPath(control, error);
    // A path that resolves to several controls is refused too, since a slot takes one control per
    // device.
    if (controls.size() != 1 || controls[0].device != device) return {Outcome::Refused, {}, {}, "not a control of this device"};
    return Set(map, binding, device, controls[0]);
}

InputRebinding::Result InputRebinding::Clear(const InputActionMap& map, size_t binding, InputDevice device) {
    return Set(map, binding, device, std::nullopt);
}

InputRebinding::Result InputRebinding::Set(const InputActionMap& map, size_t binding, InputDevice device,
                                           std::optional<InputControl> control) {
    const std::vector<size_t> slots = Slots(map, device);
    // This also turns away composite heads, modifiers and indices past the end, so the code below
    // can index `bindings()` with `binding`.
    if (std::find(slots.begin(), slots.end(), binding) == slots.end()) return {Outcome::Refused, {}, {}, "not a binding of this device"};
    if (control) {
        // Without a default on this device there is no shape to compare with, and the control is
        // taken as it is.
        auto content = DefaultOn(map, binding, device);
        if (content && content->TwoAxis() != control->TwoAxis())
            return {Outcome::Refused, {}, {}, content->TwoAxis() ? "needs a stick or the d-pad" : "needs a key or a button"};
        // The map's modifiers stay modifiers: pressed to hold a bank, they would fire this too.
        for (size_t i = 0; i < map.bindings().size(); ++i)
            for (const InputControl& m : ModifiersOf(map, i, device))
                if (Overlaps(m, *control)) return {Outcome::Refused, {}, {}, ControlDisplayName(m) + " is held for other keys"};
    }
    // Clearing a slot that is already empty compares equal as well. The default result says
    // Unchanged, and nothing is handed over or saved.
    const std::optional<InputControl> old = Current(map, binding, device);
    if (old == control) return {};

    // The binding that has this control now (with the same modifiers) takes the old one.
    std::optional<size_t> other;
    if (control) {
        const auto modifiers = ModifiersOf(map, binding, device);
        // Equal modifier lists are required, so a button used with LB does not swap with the same
        // button used alone. The first match in binding order is the one that moves.
        for (size_t s : slots) {
            auto current = Current(map, s, device);
            if (s != binding && current && Overlaps(*current, *control) && ModifiersOf(map, s, device) == modifiers) {
                other = s;
                break;
            }
        }
    }
    // Kept actions: still some control on this device after the change.
    auto after = [&](size_t s) { return s == binding ? control : (other && s == *other ? old : Current(map, s, device)); };
    // Tested on the state after the change, before anything is touched. A swap can strip a kept
    // action as well: if `binding` had no control, `old` is empty and the other binding would be
    // left with nothing. An action that had no control on this device beforehand does not block
    // the change.
    for (const std::string& kept : keepBound) {
        bool before = false, still = false;
        for (size_t s : slots) {
            if (ActionOf(map, s) != kept) continue;
            before |= Current(map, s, device).has_value();
            still |= after(s).has_value();
        }
        if (before && !still) return {Outcome::Refused, kept, {}, kept.substr(kept.find('/') + 1) + " must keep a control"};
    }

    // A copy is edited and handed over once, so both halves of a swap take effect together.
    std::vector<BindingOverride> overrides = input_.bindingOverrides();
    auto put = [&](size_t s, const std::optional<InputControl>& c) {
        const InputBinding& b = map.bindings()[s];
        // An empty control text means "reads nothing", which differs from having no override,
        // where the content's control applies.
        BindingOverride o{ActionOf(map, s), PartOf(b), b.path, device, c ? ControlPath(*c) : std::string{}};
        // Drops the earlier override of the same binding on this device, so repeated changes do
        // not pile up. Other devices' overrides stay.
        std::erase_if(overrides, [&](const BindingOverride& e) {
            return e.action == o.action && e.part == o.part && e.binding == o.binding && e.device == device;
        });
        // Back to what the content gives: no override, so a later content change reaches it.
        if (c != DefaultOn(map, s, device)) overrides.push_back(std::move(o));
    };
    put(binding, control);
    Result result{Outcome::Bound, {}, {}, {}};
    if (other) {
        put(*other, old);
        result = {Outcome::Swapped, ActionOf(map, *other), PartOf(map.bindings()[*other]), {}};
    }
    input_.SetBindingOverrides(std::move(overrides));
    Save(device);
    return result;
}

void InputRebinding::Reset(InputDevice device) {
    std::vector<BindingOverride> overrides = input_.bindingOverrides();
    std::erase_if(overrides, [&](const BindingOverride& o) { return o.device == device; });
    input_.SetBindingOverrides(std::move(overrides));
    Save(device);
}

std::string_view InputRebinding::SettingsKey(InputDevice device) {
    switch (device) {
    case InputDevice::Keyboard: return "keyboardBindings";
    case InputDevice::Gamepad: return "gamepadBindings";
    default: return {};
    }
}

// Reads the list back from the input system, so call it after SetBindingOverrides or the previous
// state is stored.
void InputRebinding::Save(InputDevice device) const {
    if (!settings_) return;
    json list = json::array();
    for (const BindingOverride& o : input_.bindingOverrides())
        if (o.device == device) list.push_back({{"action", o.action}, {"part", o.part}, {"binding", o.binding}, {"control", o.control}});
    const std::string_view key = SettingsKey(device);
    // With no overrides left the key goes away instead of holding an empty list; Load skips a
    // missing key.
    if (list.empty()) settings_->DeleteKey(key);
    else settings_->SetString(key, list.dump());
}

std::vector<BindingOverride> InputRebinding::Load(const Settings& settings) {
    std::vector<BindingOverride> out;
    for (InputDevice device : kRebound) {
        const std::string_view key = SettingsKey(device);
        if (!settings.HasKey(key)) continue;
        // Parsing without exceptions: broken text gives a discarded value, which is not an array
        // and so counts as one bad entry.
        const json list = json::parse(settings.GetString(key), nullptr, false);
        int bad = 0;
        if (!list.is_array()) ++bad;
        for (const json& e : list.is_array() ? list : json::array()) {
            // Gives a pointer into the entry, or null when the member is missing or not a string.
            // It stays valid only while `list` lives.
            auto text = [&](const char* member) -> const std::string* {
                auto it = e.is_object() ? e.find(member) : e.end();
                return e.is_object() && it != e.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
            };
            const std::string *action = text("action"), *part = text("part"), *binding = text("binding"), *control = text("control");
            std::string error;
            auto controls = control && !control->empty() ? ResolveControlPath(*control, error) : std::vector<InputControl>{};
            // An empty control is valid and means unbound. Any other text must resolve to exactly
            // one control of the device whose key is being read.
            const bool controlOk = control && (control->empty() || (controls.size() == 1 && controls[0].device == device));
            if (!action || !part || !binding || !controlOk || action->find('/') == std::string::npos) {
                ++bad;
                continue;
            }
            out.push_back({*action, *part, *binding, device, *control});
        }
        if (bad > 0) Log::Warningf("Stored {}: {} entr{} could not be read and {} left out", key, bad, bad == 1 ? "y" : "ies", bad == 1 ? "is" : "are");
    }
    return out;
}

void InputRebinding::Apply(InputSystem& input, const Settings& settings) { input.SetBindingOverrides(Load(settings)); }

}  // namespace engine
