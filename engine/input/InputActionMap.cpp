/*
 * Resolves a map's bindings to device controls and reads them as one value per action. The
 * constructor and ApplyOverrides prepare controls_, which runs parallel to bindings_, and
 * shortcuts_, the controls a held modifier takes away from plain bindings. On evaluation each
 * action calls back into ReadAction, which goes through ReadComposite or ReadControls and keeps
 * the strongest value. An enabled map is registered with the input system and has to leave it
 * again when disabled or destroyed.
 */
#include "engine/input/InputActionMap.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputSystem.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {

InputActionMap::InputActionMap(InputActionAsset& asset, const InputActionMapData& data)
    : asset_(&asset), name_(data.name), bindings_(data.bindings) {
    // The constructor of InputAction is private with this class as a friend, so std::make_unique
    // could not call it.
    for (const InputActionData& a : data.actions) actions_.push_back(std::unique_ptr<InputAction>(new InputAction(*this, a)));
    ApplyOverrides(asset.input() ? asset.input()->bindingOverrides() : std::vector<BindingOverride>{});
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        if (b.isPartOfComposite) continue;  // parts are read through their composite
        if (InputAction* a = FindAction(b.action)) a->bindingIndices_.push_back(i);
    }
    // Parts belong to their action's binding list too, right after their composite.
    for (auto& a : actions_) {
        // Example: bindings 0 Move composite, 1 up, 2 down, 3 Jump, 4 Move plain. The first pass
        // gives Move {0, 4}; this one turns it into {0, 1, 2, 4}.
        std::vector<size_t> all;
        for (size_t i : a->bindingIndices_) {
            all.push_back(i);
            if (!bindings_[i].isComposite) continue;
            for (size_t p = i + 1; p < bindings_.size() && bindings_[p].isPartOfComposite; ++p) all.push_back(p);
        }
        a->bindingIndices_ = std::move(all);
    }
}

InputActionMap::~InputActionMap() {
    // Only an enabled map is registered with the input system. Unlike Disable, this raises no
    // cancel.
    if (!enabled_) return;
    if (InputSystem* input = asset_->input()) input->RemoveEnabledMap(*this);
}

InputAction* InputActionMap::FindAction(std::string_view name, bool throwIfNotFound) const {
    for (auto& a : actions_)
        if (a->name() == name) return a.get();
    if (throwIfNotFound) throw std::invalid_argument("no action \"" + std::string(name) + "\" in map \"" + name_ + "\"");
    return nullptr;
}

void InputActionMap::Enable() {
    InputSystem* input = asset_->input();
    if (enabled_) return;
    if (!input) {
        Log::Warningf("Input map \"{}\" cannot be enabled: its input system is gone", name_);
        return;
    }
    enabled_ = true;
    // Actions take their resting values before the map joins the input system.
    for (auto& a : actions_) a->Enable(*input);
    input->AddEnabledMap(*this);
}

void InputActionMap::Disable() {
    if (!enabled_) return;
    // Cleared before the cancel handlers run, so a handler that calls Disable again returns at
    // once.
    enabled_ = false;
    if (InputSystem* input = asset_->input()) input->RemoveEnabledMap(*this);
    for (auto& a : actions_) a->Disable();
}

void InputActionMap::ApplyOverrides(const std::vector<BindingOverride>& overrides) {
    // Starts from nothing, so a later call with another list replaces the earlier overrides
    // instead of adding to them. Composites keep an empty entry, which holds the indexes in step
    // with bindings_.
    controls_.assign(bindings_.size(), {});
    shortcuts_.clear();
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        if (b.isComposite) continue;
        std::string error;  // the definition was checked when it was read; an override's path when it was made
        std::vector<InputControl>& controls = controls_[i];
        controls = ResolveControlPath(b.path, error);
        for (const BindingOverride& o : overrides) {
            if (!o.Matches(name_, b)) continue;
            // An override replaces the controls of its own device only: a new keyboard key leaves
            // a gamepad button of the same binding alone. Of two matching overrides for one
            // device, the later wins. An empty control leaves the binding without any on that
            // device.
            std::erase_if(controls, [&](const InputControl& c) { return c.device == o.device; });
            if (o.control.empty()) continue;
            for (const InputControl& c : ResolveControlPath(o.control, error))
                if (c.device == o.device) controls.push_back(c);
        }
    }
    // Shortcuts: each "binding" part of a OneModifier composite with the composite's modifiers.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (!bindings_[i].isComposite || bindings_[i].path != "OneModifier") continue;
        for (size_t p = i + 1; p < bindings_.size() && bindings_[p].isPartOfComposite; ++p) {
            if (bindings_[p].name != "binding") continue;
            // Searches from the composite's first part, as a modifier may be listed after the part
            // it guards. The shortcut stores the modifier's binding index, so its state is read
            // anew each time.
            for (size_t m = i + 1; m < bindings_.size() && bindings_[m].isPartOfComposite; ++m)
                if (bindings_[m].name == "modifier")
                    for (const InputControl& c : controls_[p]) shortcuts_.push_back({c, m});
        }
    }
}

bool InputActionMap::Shadowed(size_t binding, const InputControl& control, const InputSystem& input) const {
    // Besides keeping the shortcut's own parts readable, this ends the recursion: reading the
    // modifier below goes through ReadControls and back here, and a modifier is itself a part.
    if (bindings_[binding].isPartOfComposite) return false;
    for (const Shortcut& s : shortcuts_)
        if (s.control == control && Usable(s.modifier) && ReadControls(s.modifier, input).Length() >= InputAction::kPressPoint) return true;
    return false;
}

void InputActionMap::Evaluate(const InputSystem& input) {
    // A handler may disable this map (or its asset) on the way: the actions check for that.
    for (size_t i = 0; i < actions_.size(); ++i) actions_[i]->Evaluate(input);
}

bool InputActionMap::Usable(size_t binding) const {
    const auto& mask = asset_->bindingMask();
    return !mask || bindings_[binding].InGroup(*mask);
}

Vec2 InputActionMap::ReadControls(size_t binding, const InputSystem& input) const {
    const auto& devices = asset_->devices();
    Vec2 best;
    float strongest = -1.0f;
    for (const InputControl& c : controls_[binding]) {
        // A device list that is set but empty shuts out every control, and the result is the
        // default value.
        if (devices && std::find(devices->begin(), devices->end(), c.device) == devices->end()) continue;
        if (!shortcuts_.empty() && Shadowed(binding, c, input)) continue;
        Vec2 v = c.Read(input);
        // Strictly greater, so of two equally strong controls the earlier one drives the value.
        if (v.Length() > strongest) {
            strongest = v.Length();
            best = v;
        }
    }
    return best;
}

Vec2 InputActionMap::ReadComposite(size_t composite, const InputSystem& input) const {
    if (bindings_[composite].path == "OneModifier") {
        // Any one pressed modifier part is enough. The decision waits until all parts are read, so
        // their order does not matter. With the modifier at 1.0 a binding at 0.7 gives 0.7; with
        // the modifier at 0.4 it gives zero.
        bool held = false;
        Vec2 value;
        for (size_t p = composite + 1; p < bindings_.size() && bindings_[p].isPartOfComposite; ++p) {
            if (!Usable(p)) continue;
            Vec2 v = ReadControls(p, input);
            if (bindings_[p].name == "modifier") held |= v.Length() >= InputAction::kPressPoint;
            else if (v.Length() > value.Length()) value = v;
        }
        return held ? value : Vec2{};
    }
    // "Dpad" and "2DVector": each direction is a button (pressed when any of its bindings is),
    // and the result is normalised, so a diagonal is as long as a straight push.
    bool up = false, down = false, left = false, right = false;
    for (size_t p = composite + 1; p < bindings_.size() && bindings_[p].isPartOfComposite; ++p) {
        if (!Usable(p) || ReadControls(p, input).Length() < InputAction::kPressPoint) continue;
        const std::string& part = bindings_[p].name;
        up |= part == "up";
        down |= part == "down";
        left |= part == "left";
        right |= part == "right";
    }
    // Opposite directions cancel out: left with right gives 0 on x. Up with right gives (1, 1),
    // which is about (0.71, 0.71) once normalised.
    Vec2 v{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    return v.Normalized();
}

Vec2 InputActionMap::ReadAction(const InputAction& action, const InputSystem& input) const {
    Vec2 best;
    float strongest = 0.0f;
    for (size_t i : action.bindingIndices_) {
        const InputBinding& b = bindings_[i];
        // Parts are in the action's list for callers of bindings(), but here they count only
        // through their composite.
        if (b.isPartOfComposite) continue;
        Vec2 v;
        // The binding mask is not applied to the composite itself: ReadComposite tests each part,
        // so the groups of the parts decide.
        if (b.isComposite) v = ReadComposite(i, input);
        else if (Usable(i)) v = ReadControls(i, input);
        if (v.Length() > strongest) {
            strongest = v.Length();
            best = v;
        }
    }
    return best;
}

}  // namespace engine
