/*
 * Ties an override to a binding by path, part and joined name; the length test (11 + 1 + 4 for
 * "PlayerInput/Jump") comes first and keeps the slash lookup in range.
 */
#include "engine/input/BindingOverride.hpp"

#include "engine/input/InputActionDefinition.hpp"

namespace engine {

bool BindingOverride::Matches(std::string_view map, const InputBinding& b) const {
    if (b.isComposite || b.path != binding) return false;
    // A plain binding's own name is ignored: only an empty part matches it.
    if (part != (b.isPartOfComposite ? std::string_view(b.name) : std::string_view{})) return false;
    // "Map/Action"
    return action.size() == map.size() + 1 + b.action.size() && std::string_view(action).starts_with(map) &&
           action[map.size()] == '/' && std::string_view(action).ends_with(b.action);
}

}  // namespace engine
