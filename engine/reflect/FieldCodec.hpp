#pragma once
// Reading field values from content JSON. Built in: bool, integers, floats, strings, Vec2 ([x, y]),
// Vec3 ([x, y, z]), Color ([r, g, b(, a)] in 0..1 or "#rrggbb(aa)"), LayerMask (a list of layer
// names, or the bit mask as a number), registered enums (by name), GameObject* ("@Path" in the
// scene, "asset:templates/x.json" for an object template, null), component pointers ("@Path":
// that object's first component of the field's type; or { "target": "@Path", "component": "Type" }
// naming it, which must be of the field's type; a field of plain Component* needs the named form),
// asset pointers ("asset:path.json"), Ref<T> of an object or component (read as the pointer),
// std::vector of these, and Event<Args...> (a list of handlers, each
// { "target": "@Path" or "asset:path.json", "component": "Type", "operation": "Name" }).
//
// A module adds its own value type by specialising FieldCodec<V> with
// `static bool Read(const nlohmann::json&, V&, LoadContext&)`.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/ProjectSettings.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/TypeInfo.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;

template <class V>
struct FieldCodec;  // specialise for a module's own value types

namespace reflect {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};

/// The largest magnitude any number read from content may have: well above every value the game
/// uses (arena ±220 units, sounds up to 20 kHz), low enough that products and sums of a few of
/// them stay finite in single precision.
inline constexpr double kMaxContentNumber = 1e6;

/// Bounds that a numeric field checks where it is read: the number itself, each component of a
/// Vec2 / Vec3, each element of a list. `aboveMin` refuses `min` itself (a mass, a size).
struct Range {
    double min = -kMaxContentNumber;
    double max = kMaxContentNumber;
    bool aboveMin = false;
};
/// Greater than 0 (masses, sizes, scales).
constexpr Range Positive(double max = kMaxContentNumber) { return {0.0, max, true}; }
/// 0 or more (health, times, speeds, forces).
constexpr Range NonNegative(double max = kMaxContentNumber) { return {0.0, max, false}; }
constexpr Range Between(double min, double max) { return {min, max, false}; }

/// Reports at the context's path when one of `values` lies outside `range`.
bool CheckRange(const double* values, size_t count, const Range& range, LoadContext& ctx);

template <class V>
bool WithinRange(const V& v, const Range& range, LoadContext& ctx) {
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
        const double d = static_cast<double>(v);
        return CheckRange(&d, 1, range, ctx);
    } else if constexpr (std::is_same_v<V, Vec2>) {
        const double d[] = {v.x, v.y};
        return CheckRange(d, 2, range, ctx);
    } else if constexpr (std::is_same_v<V, Vec3>) {
        const double d[] = {v.x, v.y, v.z};
        return CheckRange(d, 3, range, ctx);
    } else if constexpr (IsVector<V>::value) {
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            LoadContext::Step step(ctx, i);
            ok = WithinRange(v[i], range, ctx) && ok;
        }
        return ok;
    } else {
        static_assert(sizeof(V) == 0, "a range bounds numbers, vectors and lists of them");
    }
}

template <class V>
concept HasCodec = requires(const nlohmann::json& j, V& v, LoadContext& c) {
    { FieldCodec<V>::Read(j, v, c) } -> std::convertible_to<bool>;
};

// Non-template readers (FieldCodec.cpp).
bool ReadBool(const nlohmann::json& j, bool& out, LoadContext& ctx);
bool ReadInteger(const nlohmann::json& j, long long& out, long long lo, long long hi, LoadContext& ctx);
bool ReadFloat(const nlohmann::json& j, double& out, LoadContext& ctx);
bool ReadString(const nlohmann::json& j, std::string& out, LoadContext& ctx);
bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, std::string_view what, LoadContext& ctx);
bool ReadColor(const nlohmann::json& j, Color& out, LoadContext& ctx);
bool ReadLayerMask(const nlohmann::json& j, LayerMask& out, LoadContext& ctx);
bool ReadEnum(const nlohmann::json& j, std::type_index type, long long& out, LoadContext& ctx);
/// "@Path" or "asset:templates/x.json" or null.
bool ReadObject(const nlohmann::json& j, GameObject*& out, LoadContext& ctx);
/// "@Path" to an object carrying a component that `accept` takes, or the named form { "target",
/// "component" } whose component `accept` must take (null `out` for JSON null). `type` is the
/// field's declared type; plain Component takes only the named form.
bool ReadComponent(const nlohmann::json& j, Component*& out, std::type_index type,
                   bool (*accept)(Component&), LoadContext& ctx);
/// "asset:path.json" naming an asset of `type`, or null.
bool ReadAsset(const nlohmann::json& j, void*& out, std::type_index type, LoadContext& ctx);
bool ExpectArray(const nlohmann::json& j, LoadContext& ctx);

/// One resolved handler of a scene-configured event.
struct Handler {
    void* object = nullptr;             // the target, as a pointer to the operation's type
    Component* component = nullptr;     // the target component (null for an asset target)
    LifetimeWatch watch;                // the target component's; an asset target lives for the run
    void* (*fromComponent)(Component&) = nullptr;  // the component as the operation's type
    const OperationInfo* operation = nullptr;
    std::string target;                 // as written ("@Boss", "asset:channels/x.json"), for traces
};
/// Resolves one handler entry and checks the operation against the event's arguments.
bool ReadHandler(const nlohmann::json& j, const std::vector<std::type_index>& args,
                 std::string_view eventLabel, Handler& out, LoadContext& ctx);

template <class... A>
std::vector<std::type_index> ArgTypes() {
    return {std::type_index(typeid(std::remove_cvref_t<A>))...};
}

template <class... A>
std::string EventLabel() {
    std::string s = "Event<";
    bool first = true;
    ((s += (first ? "" : ", ") + TypeLabel(typeid(std::remove_cvref_t<A>)), first = false), ...);
    return s + ">";
}

template <class... A>
std::string EventLabelOf(Event<A...>*) { return EventLabel<A...>(); }

template <class V>
std::string LabelOf() {
    if constexpr (IsVector<V>::value) return "list of " + LabelOf<typename V::value_type>();
    else if constexpr (IsEvent<V>::value) return EventLabelOf(static_cast<V*>(nullptr));
    else if constexpr (IsRef<V>::value) return LabelOf<typename V::element_type*>();
    else if constexpr (std::is_pointer_v<V>) return TypeLabel(typeid(std::remove_cv_t<std::remove_pointer_t<V>>));
    else return TypeLabel(typeid(V));
}

}  // namespace reflect

template <class... A>
bool ReadEvent(const nlohmann::json& j, Event<A...>& event, LoadContext& ctx);

/// Reads `j` into `out`; on a wrong value reports at the context's path and leaves `out` as it was.
template <class V>
bool ReadValue(const nlohmann::json& j, V& out, LoadContext& ctx) {
    using namespace reflect;
    if constexpr (HasCodec<V>) {
        return FieldCodec<V>::Read(j, out, ctx);
    } else if constexpr (std::is_same_v<V, bool>) {
        return ReadBool(j, out, ctx);
    } else if constexpr (std::is_enum_v<V>) {
        long long v = 0;
        if (!ReadEnum(j, typeid(V), v, ctx)) return false;
        out = static_cast<V>(v);
        return true;
    } else if constexpr (std::is_integral_v<V>) {
        long long v = 0;
        if (!ReadInteger(j, v, static_cast<long long>(std::numeric_limits<V>::min()),
                         static_cast<long long>(std::min<unsigned long long>(std::numeric_limits<V>::max(),
                                                                             std::numeric_limits<long long>::max())),
                         ctx))
            return false;
        out = static_cast<V>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<V>) {
        double v = 0;
        if (!ReadFloat(j, v, ctx)) return false;  // finite and within kMaxContentNumber
        out = static_cast<V>(v);
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        return ReadString(j, out, ctx);
    } else if constexpr (std::is_same_v<V, Vec2>) {
        std::array<float, 2> v{};
        if (!ReadFloats(j, v.data(), 2, 2, "[x, y]", ctx)) return false;
        out = {v[0], v[1]};
        return true;
    } else if constexpr (std::is_same_v<V, Vec3>) {
        std::array<float, 3> v{};
        if (!ReadFloats(j, v.data(), 3, 3, "[x, y, z]", ctx)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    } else if constexpr (std::is_same_v<V, Color>) {
        return ReadColor(j, out, ctx);
    } else if constexpr (std::is_same_v<V, LayerMask>) {
        return ReadLayerMask(j, out, ctx);
    } else if constexpr (std::is_same_v<V, GameObject*>) {
        return ReadObject(j, out, ctx);
    } else if constexpr (IsRef<V>::value) {
        typename V::element_type* target = out.get();
        if (!ReadValue(j, target, ctx)) return false;
        out = target;
        return true;
    } else if constexpr (std::is_pointer_v<V>) {
        using T = std::remove_cv_t<std::remove_pointer_t<V>>;
        if constexpr (std::is_base_of_v<Component, T>) {
            Component* c = nullptr;
            auto accept = [](Component& x) {
                if constexpr (std::is_same_v<T, Component>) {
                    (void)x;  // any component will do
                    return true;
                } else {
                    return dynamic_cast<T*>(&x) != nullptr;
                }
            };
            if (!ReadComponent(j, c, typeid(T), +accept, ctx)) return false;
            out = c ? dynamic_cast<T*>(c) : nullptr;
            return true;
        } else {
            void* a = nullptr;
            if (!ReadAsset(j, a, typeid(T), ctx)) return false;
            out = static_cast<T*>(a);
            return true;
        }
    } else if constexpr (IsVector<V>::value) {
        if (!ExpectArray(j, ctx)) return false;
        V items;
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            typename V::value_type item{};
            LoadContext::Step step(ctx, i);
            if (ReadValue(j[i], item, ctx)) items.push_back(std::move(item));
            else ok = false;
        }
        if (ok) out = std::move(items);
        return ok;
    } else if constexpr (IsEvent<V>::value) {
        return ReadEvent(j, out, ctx);
    } else {
        static_assert(sizeof(V) == 0, "no content reader for this field type: specialise engine::FieldCodec");
    }
}

/// As ReadValue, and the value must lie in `range`; a value outside it leaves `out` as it was.
template <class V>
bool ReadValue(const nlohmann::json& j, V& out, const reflect::Range& range, LoadContext& ctx) {
    V value = out;
    if (!ReadValue(j, value, ctx) || !reflect::WithinRange(value, range, ctx)) return false;
    out = std::move(value);
    return true;
}

/// An event argument as the trace writes it: numbers and flags as they are, a component or
/// transform by its object's name, anything else by its type.
template <class T>
auto TraceArgument(const T& a) {
    if constexpr (std::is_arithmetic_v<T>) return a;
    else if constexpr (std::is_pointer_v<T> && requires { a->gameObject().name; })
        return a ? std::string_view(a->gameObject().name) : std::string_view("null");
    else {
        static const std::string label = reflect::TypeLabel(typeid(T));  // named once: events fire every frame
        return std::string_view(label);
    }
}

/// Sets the handler list of a scene-configured event (replacing what it had).
template <class... A>
bool ReadEvent(const nlohmann::json& j, Event<A...>& event, LoadContext& ctx) {
    using namespace reflect;
    if (!ExpectArray(j, ctx)) return false;
    const auto args = ArgTypes<A...>();
    const std::string label = EventLabel<A...>();
    std::vector<Handler> handlers;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Step step(ctx, i);
        Handler h;
        if (ReadHandler(j[i], args, label, h, ctx)) handlers.push_back(h);
        else ok = false;
    }
    if (!ok) return false;
    event.Clear();
    for (size_t i = 0; i < handlers.size(); ++i) {
        const Handler& h = handlers[i];
        const OperationInfo* op = h.operation;
        // Each call is traced with where the event was wired, what it calls and its arguments.
        auto trace = [file = ctx.file, path = fmt::format("{}/{}", ctx.path(), i), written = h.target, op](const A&... a) {
            RIPOSTE_TRACE("event", "file", file, "path", path, "target", written, "operation", op->name, "args",
                          std::make_tuple(TraceArgument(a)...));
        };
        // The handler is bound to its component (so copies of a template can re-point it) and
        // finds the operation's object from it on each call; an asset target is used as it is.
        // It ends with its component: once that is freed the event drops it uncalled.
        auto fromComponent = h.fromComponent;
        auto targetOf = [fromComponent](const void* owner) {
            void* o = const_cast<void*>(owner);
            return fromComponent ? fromComponent(*static_cast<Component*>(o)) : o;
        };
        // A component target acts while its operation runs; an asset (a channel) is raised on
        // behalf of whoever raised the event.
        auto actingOf = [fromComponent](const void* owner) {
            return fromComponent ? static_cast<const Component*>(owner) : Component::Acting();
        };
        const void* owner = h.component ? static_cast<const void*>(h.component) : h.object;
        if (op->params.empty()) {
            event.AddBound(owner, op, [op, targetOf, actingOf, trace](const void* self, A... a) {
                trace(a...);
                Component::ActingScope acting(actingOf(self));
                op->invoke(targetOf(self), nullptr);
            }, h.watch);
        } else {
            event.AddBound(owner, op, [op, targetOf, actingOf, trace](const void* self, A... a) {
                trace(a...);
                Component::ActingScope acting(actingOf(self));
                void* const ptrs[] = {const_cast<void*>(static_cast<const void*>(&a))...};
                op->invoke(targetOf(self), ptrs);
            }, h.watch);
        }
    }
    return true;
}

}  // namespace engine
