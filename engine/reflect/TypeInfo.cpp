/*
 * Looks up reflected types, their members and enumerations, and calls operations by name on live
 * components. Types enter through Registry::Add and are afterwards found by content name or by C++
 * type. Member lookups start at the given type and climb its registered bases, converting the
 * object pointer at each step. SendMessage relies on CallOperation, which goes from the component
 * to its registered type and on to the operation. The first call of Registry::Instance also hooks
 * the mending of references into World.
 */
#include "engine/reflect/TypeInfo.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ProjectSettings.hpp"
#include "engine/core/World.hpp"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

namespace engine::reflect {

std::string OperationInfo::Signature() const {
    std::string s = name + "(";
    for (size_t i = 0; i < paramLabels.size(); ++i) s += (i ? ", " : "") + paramLabels[i];
    return s + ")";
}

namespace {
// Searches the type's own items before its bases, depth first in the order of bases, so a derived
// member hides a base's of the same name. The object pointer changes only on success: for an item
// found in C, reached from A through B, it goes from A* to B* to C*, the type the item's callbacks
// expect.
template <class Item, class Pick>
const Item* FindThrough(const TypeInfo& type, std::string_view name, void*& object, Pick pick) {
    for (auto& item : pick(type))
        if (item.name == name) return &item;
    for (auto& base : type.bases) {
        const TypeInfo* b = Registry::Instance().Find(base.type);
        // A base that was never registered is passed over, and with it whatever lies above it.
        if (!b) continue;
        void* up = base.up(object);
        if (const Item* found = FindThrough<Item>(*b, name, up, pick)) {
            object = up;
            return found;
        }
    }
    return nullptr;
}

// Nothing is merged here: a name that a derived type shares with its base is listed twice.
template <class Pick>
void NamesThrough(const TypeInfo& type, std::vector<std::string>& out, Pick pick) {
    for (auto& item : pick(type)) out.push_back(item.name);
    for (auto& base : type.bases)
        if (const TypeInfo* b = Registry::Instance().Find(base.type)) NamesThrough(*b, out, pick);
}

// The written-out reference return matters: deduced, the lambda would return a copy of the vector,
// and FindThrough would hand out a pointer into a dead temporary.
auto Fields = [](const TypeInfo& t) -> const std::vector<FieldInfo>& { return t.fields; };
auto Operations = [](const TypeInfo& t) -> const std::vector<OperationInfo>& { return t.operations; };
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName, void*& object) const {
    return FindThrough<FieldInfo>(*this, fieldName, object, Fields);
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName, void*& object) const {
    return FindThrough<OperationInfo>(*this, operationName, object, Operations);
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> out;
    NamesThrough(*this, out, Fields);
    return out;
}

std::vector<std::string> TypeInfo::OperationNames() const {
    std::vector<std::string> out;
    NamesThrough(*this, out, Operations);
    return out;
}

void TypeInfo::RemapReferences(void* object, const CloneMap& map) const {
    // Calling an empty std::function throws, so fields without a remap are skipped.
    for (auto& f : fields)
        if (f.remap) f.remap(object, map);
    for (auto& base : bases)
        if (const TypeInfo* b = Registry::Instance().Find(base.type)) b->RemapReferences(base.up(object), map);
}

Registry& Registry::Instance() {
    // The initialiser of the static runs once, so the remapper is in place before the registry is
    // first handed out.
    static Registry registry = [] {
        // Copies made by World::Instantiate get their reflected references mended.
        World::SetReferenceRemapper([](Component& copy, const CloneMap& map) {
            const TypeInfo* type = Registry::Instance().Find(copy.TypeName());
            if (type && type->fromComponent) type->RemapReferences(type->fromComponent(copy), map);
        });
        return Registry{};
    }();
    return registry;
}

TypeInfo& Registry::Add(std::string name, std::type_index type) {
    // Two registrations of one name would make content ambiguous: a build fault, found at start-up.
    if (byName_.count(name) || byType_.count(type)) {
        std::fprintf(stderr, "riposte: the type \"%s\" is registered twice for content\n", name.c_str());
        std::abort();
    }
    // Each TypeInfo has its own allocation, so the returned reference and the pointers in both
    // maps survive the growth of types_. The name is moved away here, which is why the map key
    // comes from info->name.
    types_.push_back(std::make_unique<TypeInfo>(std::move(name), type));
    TypeInfo* info = types_.back().get();
    byName_.emplace(info->name, info);
    byType_.emplace(type, info);
    return *info;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::Types() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

void Registry::AddEnum(std::type_index type, EnumInfo info) {
    if (enums_.count(type)) {
        std::fprintf(stderr, "riposte: the enumeration \"%s\" is registered twice\n", info.name.c_str());
        std::abort();
    }
    enums_.emplace(type, std::move(info));
}

const EnumInfo* Registry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::string TypeLabel(std::type_index type) {
    if (const TypeInfo* t = Registry::Instance().Find(type)) return t->name;
    if (const EnumInfo* e = Registry::Instance().FindEnum(type)) return e->name;
    static const std::pair<std::type_index, const char*> builtin[] = {
        {typeid(bool), "bool"},        {typeid(int), "int"},          {typeid(float), "float"},
        {typeid(double), "double"},    {typeid(std::string), "string"}, {typeid(Vec2), "Vec2"},
        {typeid(Vec3), "Vec3"},        {typeid(Color), "Color"},      {typeid(LayerMask), "LayerMask"},
        {typeid(GameObject*), "GameObject"}, {typeid(unsigned), "unsigned int"}, {typeid(long long), "long long"},
    };
    for (auto& [t, name] : builtin)
        if (t == type) return name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The demangler allocates its result with malloc and gives null on failure, which free
    // accepts.
    std::string s = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    for (std::string_view ns : {"engine::", "game::"})
        for (size_t at; (at = s.find(ns)) != std::string::npos;) s.erase(at, ns.size());
    return s;
}

bool Fits(const OperationInfo& op, const std::vector<std::type_index>& args) {
    // Types must match in number and order without conversion: (float) does not fit an event
    // raising (int).
    return op.params.empty() || op.params == args;
}

bool CallOperation(Component& component, std::string_view name) {
    const TypeInfo* type = Registry::Instance().Find(component.TypeName());
    if (!type || !type->fromComponent) return false;
    void* object = type->fromComponent(component);
    const OperationInfo* op = type->FindOperation(name, object);
    // The nearest operation of that name decides: if it takes parameters the call is refused, even
    // when a base has one without.
    if (!op || !op->params.empty()) return false;
    // The lookup may have moved the object pointer to a base, and invoke needs that moved pointer.
    op->invoke(object, nullptr);
    return true;
}

int SendMessage(GameObject& object, std::string_view name) {
    // A handler may add or remove components: walk a snapshot.
    std::vector<Component*> components;
    for (auto& c : object.components())
        if (!c->destroyed()) components.push_back(c.get());
    int called = 0;
    for (Component* c : components) called += CallOperation(*c, name) ? 1 : 0;
    return called;
}

}  // namespace engine::reflect
