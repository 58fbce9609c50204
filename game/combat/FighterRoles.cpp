/*
 * Finds a component by registered type name, accepting derived types, so callers can ask for a
 * base name without knowing the concrete class.
 */
#include "game/combat/FighterRoles.hpp"

#include "engine/reflect/TypeInfo.hpp"

namespace game {

namespace {

// Climbs the registered bases recursively; a base missing from the registry ends that branch.
bool IsNamed(const engine::reflect::TypeInfo& type, std::string_view typeName) {
    if (type.name == typeName) return true;
    for (const auto& base : type.bases)
        if (const auto* b = engine::reflect::Registry::Instance().Find(base.type); b && IsNamed(*b, typeName)) return true;
    return false;
}

}  // namespace

engine::Component* FindNamed(const engine::GameObject& object, std::string_view typeName) {
    // The walk over base types below runs only when this direct look-up finds nothing.
    if (engine::Component* c = object.GetComponent(typeName)) return c;
    for (const auto& c : object.components()) {
        if (c->destroyed()) continue;
        const auto* type = engine::reflect::Registry::Instance().Find(c->TypeName());
        if (type && IsNamed(*type, typeName)) return c.get();
    }
    return nullptr;
}

}  // namespace game
