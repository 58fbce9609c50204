#pragma once
// Registering a type for content: its fields (set by name from scenes, templates and assets) and
// its public operations (called by name from scene-configured events, animation events, touch
// areas and buttons). In the type's .cpp, once:
//
//   RIPOSTE_REFLECT(Rigidbody2D, t) {
//       t.Field("mass", &Rigidbody2D::mass);
//       t.Field("bodyType", &Rigidbody2D::bodyType);   // an enum registered by RIPOSTE_ENUM
//       t.Operation("Stop", &Rigidbody2D::Stop);
//   }
//   RIPOSTE_ENUM(RigidbodyType2D, {"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic});
//
// A component type registers under its RIPOSTE_COMPONENT name and can then be named in content;
// another type (an asset, a plain struct) registers under its unqualified C++ name. Field types
// are those of engine/reflect/FieldCodec.hpp. Registration runs before main; the engine and game
// libraries are linked whole so that no registration is dropped.
#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/FieldCodec.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/TypeInfo.hpp"

#include <fmt/format.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {
namespace reflect {

// Points references copied from a template tree at the copy's own parts.
inline void RemapValue(GameObject*& p, const CloneMap& map) { p = map.Map(p); }
template <class V>
void RemapValue(V& v, const CloneMap& map) {
    if constexpr (std::is_pointer_v<V> && std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<V>>>) {
        using T = std::remove_cv_t<std::remove_pointer_t<V>>;
        if (v) v = dynamic_cast<T*>(map.Map(const_cast<Component*>(static_cast<const Component*>(v))));
    } else if constexpr (IsRef<V>::value) {
        typename V::element_type* target = v.get();
        RemapValue(target, map);
        v = target;
    } else if constexpr (IsVector<V>::value) {
        for (auto& e : v) RemapValue(e, map);
    } else if constexpr (IsEvent<V>::value) {
        // Handlers wired to the template's own parts call the copy's parts instead, and end
        // with the copy's component.
        v.RemapOwners([&map](const void* owner, LifetimeWatch& watch) -> const void* {
            if (!watch.tracking()) return map.MapAny(owner);
            auto* original = const_cast<Component*>(static_cast<const Component*>(owner));
            Component* copy = map.Map(original);
            if (copy != original) watch = copy->lifetime();  // outside the tree it keeps its own watch
            return copy;
        });
    }
}
template <class V>
constexpr bool kHasReferences =
    std::is_same_v<V, GameObject*> || IsEvent<V>::value || IsRef<V>::value ||
    (std::is_pointer_v<V> && std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<V>>>);
template <class V>
constexpr bool HasReferences() {
    if constexpr (IsVector<V>::value) return HasReferences<typename V::value_type>();
    else return kHasReferences<V>;
}

template <class T, class... P, size_t... I>
void CallWith(T* object, auto fn, void* const* args, std::index_sequence<I...>) {
    (object->*fn)(*static_cast<std::remove_cvref_t<P>*>(args[I])...);
}

template <class T>
std::string NameOf(std::string_view written) {
    if constexpr (requires { T::StaticTypeName(); }) {
        return std::string(T::StaticTypeName());
    } else {
        size_t colon = written.rfind("::");
        return std::string(colon == std::string_view::npos ? written : written.substr(colon + 2));
    }
}

}  // namespace reflect

/// Collects the fields and operations of T inside a RIPOSTE_REFLECT block.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(reflect::TypeInfo& info) : info_(&info) {}

    /// A field set by name from content: `t.Field("maxHealth", &Data::maxHealth)`.
    template <class C, class V>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another type");
        reflect::FieldInfo f;
        f.name = std::move(name);
        f.typeLabel = reflect::LabelOf<V>();
        f.read = [member](void* o, const nlohmann::json& j, LoadContext& ctx) {
            return ReadValue(j, static_cast<T*>(o)->*member, ctx);
        };
        if constexpr (reflect::HasReferences<V>()) {
            f.remap = [member](void* o, const CloneMap& map) { reflect::RemapValue(static_cast<T*>(o)->*member, map); };
        }
        info_->fields.push_back(std::move(f));
        return *this;
    }

    /// A field whose value must also pass `check`, which returns what was expected when the value
    /// is wrong and an empty text when it is right; a wrong value is reported and the field keeps
    /// what it had: `t.Field("combos", &WuKong2::combos, [](const auto& c) { … })`. Bounds on a
    /// number take a reflect::Range instead (below).
    template <class C, class V, class Check>
        requires std::is_invocable_r_v<std::string, Check, const V&>
    TypeBuilder& Field(std::string name, V C::*member, Check check) {
        Field(std::move(name), member);
        auto& f = info_->fields.back();
        f.read = [member, check, read = std::move(f.read)](void* o, const nlohmann::json& j, LoadContext& ctx) {
            V& value = static_cast<T*>(o)->*member;
            V before = value;
            if (!read(o, j, ctx)) return false;
            const std::string expected = check(value);
            if (expected.empty()) return true;
            ctx.Error(expected);
            value = std::move(before);
            return false;
        };
        return *this;
    }

    /// A numeric field with bounds checked where it is read: `t.Field("mass", &Rigidbody2D::mass,
    /// reflect::Positive())`, `reflect::InRange(0.0, 5.0)`. A value outside them is a load error and
    /// leaves the field alone.
    template <class C, class V>
    TypeBuilder& Field(std::string name, V C::*member, reflect::Range range) {
        Field(std::move(name), member);
        info_->fields.back().read = [member, range](void* o, const nlohmann::json& j, LoadContext& ctx) {
            return ReadValue(j, static_cast<T*>(o)->*member, range, ctx);
        };
        return *this;
    }

    /// A public operation called by name: `t.Operation("GetHurt", &Character::GetHurt)`.
    /// Its return value, if any, is dropped when called from content.
    template <class C, class R, class... P>
    TypeBuilder& Operation(std::string name, R (C::*fn)(P...)) {
        return AddOperation<C, P...>(std::move(name), fn);
    }
    template <class C, class R, class... P>
    TypeBuilder& Operation(std::string name, R (C::*fn)(P...) const) {
        return AddOperation<C, P...>(std::move(name), fn);
    }

    /// Makes the fields and operations of the registered base type B part of T.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        info_->bases.push_back({typeid(B), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }});
        return *this;
    }

private:
    template <class C, class... P, class F>
    TypeBuilder& AddOperation(std::string name, F fn) {
        static_assert(std::is_base_of_v<C, T>, "the operation belongs to another type");
        reflect::OperationInfo op;
        op.name = std::move(name);
        op.params = reflect::ArgTypes<P...>();
        (op.paramLabels.push_back(reflect::TypeLabel(typeid(std::remove_cvref_t<P>))), ...);
        op.invoke = [fn](void* o, void* const* args) {
            reflect::CallWith<T, P...>(static_cast<T*>(o), fn, args, std::index_sequence_for<P...>{});
        };
        info_->operations.push_back(std::move(op));
        return *this;
    }

    reflect::TypeInfo* info_;
};

namespace reflect {

template <class T>
bool Register(std::string_view written, void (*fill)(TypeBuilder<T>&)) {
    TypeInfo& info = Registry::Instance().Add(NameOf<T>(written), typeid(T));
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.fromComponent = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
    }
    TypeBuilder<T> builder(info);
    fill(builder);
    return true;
}

/// Bounds for Field: a number from `min` to `max`, both included (reflect::Between).
constexpr Range InRange(double min, double max) { return Between(min, max); }

template <class E>
bool RegisterEnum(std::string_view written, std::initializer_list<std::pair<const char*, E>> values) {
    EnumInfo info{NameOf<E>(written), {}};
    for (auto& [name, v] : values) info.values.emplace_back(name, static_cast<long long>(v));
    Registry::Instance().AddEnum(typeid(E), std::move(info));
    return true;
}

/// Sets the fields of `object` (a registered type T) from the members of `json`; every member
/// must name a field, except those in `skip`. Reports every problem; false when any.
bool ReadFields(const TypeInfo& type, void* object, const nlohmann::json& json, LoadContext& ctx,
                std::initializer_list<std::string_view> skip = {});

template <class T>
bool ReadFields(T& object, const nlohmann::json& json, LoadContext& ctx, std::initializer_list<std::string_view> skip = {}) {
    const TypeInfo* type = Registry::Instance().Find(typeid(T));
    if (!type) {
        ctx.Error("the type " + TypeLabel(typeid(T)) + " is not registered for content");
        return false;
    }
    return ReadFields(*type, &object, json, ctx, skip);
}

}  // namespace reflect
}  // namespace engine

#define RIPOSTE_REFLECT_CAT2(a, b) a##b
#define RIPOSTE_REFLECT_CAT(a, b) RIPOSTE_REFLECT_CAT2(a, b)

/// Registers Type for content; the block that follows fills the builder `t`.
#define RIPOSTE_REFLECT(Type, t) RIPOSTE_REFLECT_AT(Type, t, RIPOSTE_REFLECT_CAT(riposteReflect, __COUNTER__))
#define RIPOSTE_REFLECT_AT(Type, t, id)                                                            \
    static void id(::engine::TypeBuilder<Type>& t);                                                \
    [[maybe_unused]] static const bool RIPOSTE_REFLECT_CAT(id, Done) = ::engine::reflect::Register<Type>(#Type, &id); \
    static void id([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

/// Registers the names of an enumeration: RIPOSTE_ENUM(SceneType, {"Location", SceneType::Location}, ...).
#define RIPOSTE_ENUM(Type, ...)                                                                    \
    [[maybe_unused]] static const bool RIPOSTE_REFLECT_CAT(riposteEnum, __COUNTER__) =              \
        ::engine::reflect::RegisterEnum<Type>(#Type, {__VA_ARGS__})
