/*
 * Builds the live maps of a definition, registers the asset with the input system until it is
 * destroyed, and answers lookups across the maps. Searches by name walk the maps in definition
 * order and stop at the first match, so order decides between equal names. Enabling and disabling
 * are passed on to the maps, which hold that state themselves.
 */
#include "engine/input/InputActionAsset.hpp"

#include "engine/input/InputSystem.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {

InputActionAsset::InputActionAsset(InputSystem& input, const InputActionDefinition& definition)
    : input_(&input), name_(definition.name), schemes_(definition.controlSchemes) {
    // The map constructors ask this asset for its input system to fetch the binding overrides, so
    // input_ has to be set before this loop runs.
    for (const InputActionMapData& m : definition.maps) maps_.push_back(std::unique_ptr<InputActionMap>(new InputActionMap(*this, m)));
    input.AddAsset(*this);
}

InputActionAsset::~InputActionAsset() {
    if (input_) input_->RemoveAsset(*this);
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name, bool throwIfNotFound) const {
    for (auto& m : maps_)
        if (m->name() == name) return m.get();
    if (throwIfNotFound) throw std::invalid_argument("no action map \"" + std::string(name) + "\" in \"" + name_ + "\"");
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrPath, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    if (size_t slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        // "PlayerInput/Jump" is split at its first slash. The throw flag is not passed on, so a
        // missing map also ends in the error below, which names the whole path.
        if (InputActionMap* m = FindActionMap(nameOrPath.substr(0, slash))) found = m->FindAction(nameOrPath.substr(slash + 1));
    } else {
        for (auto& m : maps_)
            if ((found = m->FindAction(nameOrPath))) break;
    }
    if (!found && throwIfNotFound) throw std::invalid_argument("no action \"" + std::string(nameOrPath) + "\" in \"" + name_ + "\"");
    return found;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (size_t i = 0; i < schemes_.size(); ++i)
        if (schemes_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<InputAction*> InputActionAsset::actions() const {
    std::vector<InputAction*> out;
    for (auto& m : maps_)
        for (auto& a : m->actions()) out.push_back(a.get());
    return out;
}

std::vector<const InputBinding*> InputActionAsset::bindings() const {
    std::vector<const InputBinding*> out;
    for (auto& m : maps_)
        for (const InputBinding& b : m->bindings()) out.push_back(&b);
    return out;
}

bool InputActionAsset::Contains(const InputAction& action) const { return &action.actionMap().asset() == this; }

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    action = nullptr;
    for (auto& m : maps_) {
        for (const InputBinding& b : m->bindings()) {
            if (!mask.path.empty() && b.path != mask.path) continue;
            if (!mask.name.empty() && b.name != mask.name) continue;
            if (!mask.action.empty() && b.action != mask.action) continue;
            // The mask's groups text is compared as one group name, so a mask can ask for a single
            // group only.
            if (!mask.groups.empty() && !b.InGroup(mask.groups)) continue;
            InputAction* owner = m->FindAction(b.action);
            if (!owner) continue;
            std::vector<const InputBinding*> own = owner->bindings();
            // The index counts within the action's own list, not the map's: with map bindings for
            // Jump, Move, Jump, the last one is number 1 of Jump. Comparing addresses works
            // because both lists point into the same map bindings.
            auto it = std::find(own.begin(), own.end(), &b);
            if (it == own.end()) continue;
            action = owner;
            return static_cast<int>(it - own.begin());
        }
    }
    return -1;
}

void InputActionAsset::Enable() {
    for (auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : maps_) m->Disable();
}

bool InputActionAsset::enabled() const {
    for (auto& m : maps_)
        if (m->enabled()) return true;
    return false;
}

}  // namespace engine
