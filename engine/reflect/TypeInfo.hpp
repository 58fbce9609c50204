#pragma once
// The registry of reflected types: for each registered name its fields (read from content) and
// its public operations (called by name from scene-configured events, animation events, touch
// areas and buttons). Types register themselves once with RIPOSTE_REFLECT (engine/reflect/Reflect.hpp).
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class CloneMap;
class Component;
class GameObject;
class LoadContext;

namespace reflect {

struct FieldInfo {
    std::string name;
    std::string typeLabel;  // "float", "Vec2", "Event<int, float>" (for messages)
    /// Reads the JSON value into the field of `object` (a pointer to the registered type).
    std::function<bool(void* object, const nlohmann::json&, LoadContext&)> read;
    /// Points object and component references into a copied tree at the copy's parts.
    std::function<void(void* object, const CloneMap&)> remap;
};

struct OperationInfo {
    std::string name;
    std::vector<std::type_index> params;   // without references and const
    std::vector<std::string> paramLabels;
    /// Calls the operation on `object`; `args[i]` points at a value of params[i].
    std::function<void(void* object, void* const* args)> invoke;
    /// "GetHurt(int, float)".
    std::string Signature() const;
};

struct BaseInfo {
    std::type_index type;
    void* (*up)(void*);  // derived pointer to base pointer
};

struct TypeInfo {
    std::string name;
    std::type_index type;
    /// Makes a new component of this type (component types only).
    std::function<std::unique_ptr<Component>()> create;
    /// A component of this type seen as a pointer to the registered type (component types only).
    void* (*fromComponent)(Component&) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<BaseInfo> bases;

    TypeInfo(std::string n, std::type_index t) : name(std::move(n)), type(t) {}

    /// The field `name` of this type or a registered base; `object` is moved to that base.
    const FieldInfo* FindField(std::string_view fieldName, void*& object) const;
    /// The operation `name` of this type or a registered base; `object` is moved to that base.
    const OperationInfo* FindOperation(std::string_view operationName, void*& object) const;
    /// Field and operation names including the bases' (for messages).
    std::vector<std::string> FieldNames() const;
    std::vector<std::string> OperationNames() const;
    /// Points every reference field of `object` into a copied tree at the copy's parts.
    void RemapReferences(void* object, const CloneMap& map) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;
};

class Registry {
public:
    static Registry& Instance();

    /// A new type; registering one name or one C++ type twice is a build fault and aborts.
    TypeInfo& Add(std::string name, std::type_index type);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    /// Every registered type, in registration order.
    std::vector<const TypeInfo*> Types() const;

    void AddEnum(std::type_index type, EnumInfo info);
    const EnumInfo* FindEnum(std::type_index type) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

/// A readable name of a C++ type for messages: registered name, "float", "string", or the
/// demangled name without its namespace.
std::string TypeLabel(std::type_index type);

/// The operation's parameters fit an event raising `args`: the same types, or none at all.
bool Fits(const OperationInfo& op, const std::vector<std::type_index>& args);

/// Calls the no-argument operation `name` on every component of `object` that has one (the
/// animation events' rule). Returns how many were called.
int SendMessage(GameObject& object, std::string_view name);
/// Calls the no-argument operation `name` on `component`; false when it has none.
bool CallOperation(Component& component, std::string_view name);

}  // namespace reflect
}  // namespace engine
