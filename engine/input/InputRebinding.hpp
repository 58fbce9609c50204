#pragma once
// InputRebinding: the player's changes to the controls of one world's input maps, as a controls
// screen makes them, one device at a time (the keyboard's keys and the pad's buttons are rebound
// apart). A change is an override of the input system (engine/input/BindingOverride.hpp), so
// every asset of the world, the fight's and the screens', follows it at once.
//
// - A control already used by another binding of the same map on that device moves over: the
//   two swap (the result names the other action, so the screen can say so). Bindings of a
//   OneModifier composite count as their modifier with their button, so LB + d-pad left and the
//   plain d-pad left never clash.
// - The actions in `keepBound` (the pause key, back) are never left without a control on a
//   device they have one on: a change that would do so is refused.
// - A modifier of the map is not given to another binding, and a two-axis binding (a stick)
//   takes only a two-axis control, a button binding only a button.
// - With stored settings, every change is written through at once: one string key per device
//   ("keyboardBindings", "gamepadBindings") holding a JSON list of overrides by action and
//   binding path. Load puts them back at start-up, over whatever the content now holds.
#include "engine/input/BindingOverride.hpp"
#include "engine/input/InputControl.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputActionMap;
class InputSystem;
class Settings;

class InputRebinding {
public:
    enum class Outcome { Bound, Swapped, Unchanged, Refused };
    struct Result {
        Outcome outcome = Outcome::Unchanged;
        /// The other binding's action ("PlayerInput/Jump") and part: the one a swap moved, or
        /// the kept action a refusal protects.
        std::string otherAction;
        std::string otherPart;
        /// Why a change was refused, for the screen.
        std::string reason;
    };

    /// "PlayerInput/Esc" …: actions that must always keep a control.
    std::vector<std::string> keepBound;

    /// Changes `input`'s overrides; with `settings`, stores each change as it is made.
    explicit InputRebinding(InputSystem& input, Settings* settings = nullptr);

    /// The bindings of `map` a controls screen lists for `device`: each that reads, or by the
    /// content would read, a control of it — composite parts one by one, a OneModifier by its
    /// "binding" part (its modifier is shown with it, not rebound).
    static std::vector<size_t> Slots(const InputActionMap& map, InputDevice device);
    /// The control binding `binding` reads on `device` now; none when it has none there.
    static std::optional<InputControl> Current(const InputActionMap& map, size_t binding, InputDevice device);
    /// "LB + D-pad Left", "W", or "—" when unbound.
    static std::string DisplayName(const InputActionMap& map, size_t binding, InputDevice device);

    /// Binding `binding` of `map` reads `control` (a control path of `device`) from now on.
    Result Rebind(const InputActionMap& map, size_t binding, InputDevice device, std::string_view control);
    /// Binding `binding` reads nothing on `device` (refused for the last control of a kept action).
    Result Clear(const InputActionMap& map, size_t binding, InputDevice device);
    /// Every binding of `device` back to the content's.
    void Reset(InputDevice device);

    /// The settings key of `device`'s overrides; empty for devices that are not rebound.
    static std::string_view SettingsKey(InputDevice device);
    /// The stored overrides of every rebindable device; entries that cannot be read are left
    /// out with one warning per key, and nothing else is lost.
    static std::vector<BindingOverride> Load(const Settings& settings);
    /// Load, then hands them to `input`.
    static void Apply(InputSystem& input, const Settings& settings);

private:
    Result Set(const InputActionMap& map, size_t binding, InputDevice device, std::optional<InputControl> control);
    void Save(InputDevice device) const;

    InputSystem& input_;
    Settings* settings_;
};

}  // namespace engine
