/*
 * Turns JSON values into field values, references and event handlers, and reports through
 * LoadContext what was expected and what came instead. ReadFields drives the work for a whole
 * object: it looks up each key in the TypeInfo and passes the value to that field's read function.
 * The readers of single values write their result only once the input has passed its checks, so a
 * refused value leaves the old one in place. Names of types and enumerations are resolved by the
 * Registry, objects and assets by the LoadContext. Step objects mark which member or index is
 * being read, so they must be alive while an error about it is raised.
 */
#include "engine/reflect/FieldCodec.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

#include <fmt/format.h>

#include <cmath>

namespace engine::reflect {

namespace {
constexpr std::string_view kAssetPrefix = "asset:";

std::string Join(const std::vector<std::string>& names) {
    std::string s;
    for (size_t i = 0; i < names.size(); ++i) s += (i ? ", " : "") + names[i];
    // An empty list gives "none", so a message such as "it has: none" still reads well.
    return s.empty() ? "none" : s;
}

// Returns the condition unchanged, so that a caller can test, report and leave in one line.
bool Expect(bool ok, std::string_view what, const nlohmann::json& j, LoadContext& ctx) {
    if (!ok) ctx.Error(fmt::format("expected {}, got {}", what, LoadContext::Show(j)));
    return ok;
}

bool IsAssetRef(const nlohmann::json& j) {
    // The type test must come first, since get_ref throws on a value that is not a string.
    return j.is_string() && j.get_ref<const std::string&>().starts_with(kAssetPrefix);
}
std::string_view AssetPath(const nlohmann::json& j) {
    return std::string_view(j.get_ref<const std::string&>()).substr(kAssetPrefix.size());
}
// A number as written in messages: whole ones without a fraction or exponent (1000000, -220).
std::string Number(double v) {
    // Other values get six significant digits from {:g}, so 1234567.5 shows as 1.23457e+06;
    // infinities land there too, as the first test turns them away.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return fmt::format("{:.0f}", v);
    return fmt::format("{:g}", v);
}

bool IsObjectRef(const nlohmann::json& j) {
    return j.is_string() && j.get_ref<const std::string&>().starts_with('@');
}

// The component registered as `name` on `o` (`target` as written, for messages), with its type;
// reported at the context's path when there is none.
Component* NamedComponent(GameObject& o, const std::string& name, std::string_view target, const TypeInfo*& type,
                          LoadContext& ctx) {
    type = Registry::Instance().Find(name);
    // A registered type without fromComponent is not a component, so it is refused like an unknown
    // name.
    if (!type || !type->fromComponent) {
        ctx.Error(fmt::format("expected a registered component type, \"{}\" is none", name));
        return nullptr;
    }
    Component* c = o.GetComponent(name);
    if (!c) ctx.Error(fmt::format("expected a {} component on {}, it has none", name, target));
    return c;
}
}  // namespace

bool ReadBool(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (!Expect(j.is_boolean(), "true or false", j, ctx)) return false;
    out = j.get<bool>();
    return true;
}

bool ReadInteger(const nlohmann::json& j, long long& out, long long lo, long long hi, LoadContext& ctx) {
    // 3.0 is accepted as 3: hand-written content often carries whole floats.
    const double v = j.is_number() ? j.get<double>() : 0.0;
    // The double in v decides only for floats. Integers are read directly below, because a double
    // cannot hold every whole number above 2^53.
    bool whole = j.is_number_integer() || (j.is_number_float() && std::isfinite(v) && std::nearbyint(v) == v);
    if (!Expect(whole, "a whole number", j, ctx)) return false;
    // Every conversion is tested before it is made: a float beyond long long is never cast.
    constexpr double kTwo63 = 9223372036854775808.0;
    bool fits = false;
    long long i = 0;
    // This branch must come before the next, as is_number_integer is also true for unsigned
    // values. 18446744073709551615 would turn into -1 if cast before the test against hi.
    if (j.is_number_unsigned()) {
        const unsigned long long u = j.get<unsigned long long>();
        // A negative hi would become a huge unsigned number and let everything through, hence the
        // sign test first.
        fits = hi >= 0 && u <= static_cast<unsigned long long>(hi);
        if (fits) i = static_cast<long long>(u);
    } else if (j.is_number_integer()) {
        i = j.get<long long>();
        fits = true;
    } else if (v >= -kTwo63 && v < kTwo63) {
        // The upper bound above is strict because 2^63 is one more than the largest long long,
        // while -2^63 can be represented exactly.
        i = static_cast<long long>(v);
        fits = true;
    }
    // The lower limit is tested here for all three branches; the unsigned branch has already
    // compared with hi.
    if (!fits || i < lo || i > hi) {
        ctx.Error(fmt::format("expected a whole number from {} to {}, got {}", lo, hi, LoadContext::Show(j)));
        return false;
    }
    out = i;
    return true;
}

bool ReadFloat(const nlohmann::json& j, double& out, LoadContext& ctx) {
    if (!Expect(j.is_number(), "a number", j, ctx)) return false;
    const double v = j.get<double>();
    // The default Range goes through CheckRange as well, which refuses infinities and NaN whatever
    // the limits.
    if (!CheckRange(&v, 1, Range{}, ctx)) return false;
    out = v;
    return true;
}

bool CheckRange(const double* values, size_t count, const Range& range, LoadContext& ctx) {
    for (size_t i = 0; i < count; ++i) {
        const double v = values[i];
        // aboveMin shuts out the minimum itself: with min 0, the value 0 fails when it is set and
        // passes when it is not. The maximum is always allowed.
        const bool ok = std::isfinite(v) && v <= range.max && (range.aboveMin ? v > range.min : v >= range.min);
        if (!ok) {
            ctx.Error(range.aboveMin ? fmt::format("expected a number above {} and at most {}, got {}", Number(range.min),
                                                   Number(range.max), Number(v))
                                     : fmt::format("expected a number from {} to {}, got {}", Number(range.min),
                                                   Number(range.max), Number(v)));
            // Stops at the first bad value, so one call reports at most one error.
            return false;
        }
    }
    return true;
}

bool ReadString(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!Expect(j.is_string(), "a string", j, ctx)) return false;
    out = j.get<std::string>();
    return true;
}

bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, std::string_view what,
                LoadContext& ctx) {
    // `out` needs room for maxCount floats. A shorter list is fine down to minCount, and the
    // entries past its end keep their old values.
    bool ok = j.is_array() && j.size() >= minCount && j.size() <= maxCount;
    if (ok)
        for (auto& e : j) ok = ok && e.is_number();
    if (!Expect(ok, what, j, ctx)) return false;
    // All elements are checked before the first is written, so a bad third number does not leave
    // two new ones in `out`. The Step makes the error point at the index.
    for (size_t i = 0; i < j.size(); ++i) {
        const double v = j[i].get<double>();
        LoadContext::Step step(ctx, i);
        if (!CheckRange(&v, 1, Range{}, ctx)) return false;
    }
    for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
    return true;
}

bool ReadColor(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    constexpr std::string_view what = "a colour [r, g, b] or [r, g, b, a] (0 to 1) or \"#rrggbb\" / \"#rrggbbaa\"";
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Length and digits are settled here because the stoi below would throw on text that is
        // not hexadecimal. The search starts at 1 to pass over the '#'.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!Expect(ok, what, j, ctx)) return false;
        // "#ff8000" reads ff, 80 and 00 at positions 1, 3 and 5, giving 1.0, 128 / 255 (about
        // 0.502) and 0.0, with alpha 1.0 as only seven characters are there.
        auto byte = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return true;
    }
    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
    float v[4] = {0, 0, 0, 1};
    bool ok = j.is_array() && (j.size() == 3 || j.size() == 4);
    if (ok)
        for (auto& e : j) ok = ok && e.is_number() && e.get<double>() >= 0.0 && e.get<double>() <= 1.0;
    if (!Expect(ok, what, j, ctx)) return false;
    for (size_t i = 0; i < j.size(); ++i) v[i] = j[i].get<float>();
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadLayerMask(const nlohmann::json& j, LayerMask& out, LoadContext& ctx) {
    // A plain number is taken as the bits themselves: 5 selects layers 0 and 2. A negative or
    // fractional number is not unsigned and fails the list test below.
    if (j.is_number_unsigned()) {
        if (!Expect(j.get<unsigned long long>() <= 0xffffffffull, "a layer mask of 32 bits", j, ctx)) return false;
        out.bits = j.get<uint32_t>();
        return true;
    }
    if (!Expect(j.is_array(), "a list of layer names", j, ctx)) return false;
    LayerMask mask;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Step step(ctx, i);
        std::string name;
        if (!ReadString(j[i], name, ctx)) {
            // Reading goes on after a bad entry so that one load reports every wrong name, yet
            // `out` changes only if the whole list is good.
            ok = false;
            continue;
        }
        // Without a world there are no layer names to look up, so -1 sends each name to the error
        // below.
        int layer = ctx.world ? ctx.world->project.NameToLayer(name) : -1;
        if (layer < 0) {
            ctx.Error(fmt::format("expected a layer of the project, \"{}\" is none", name));
            ok = false;
            continue;
        }
        // Bits are joined with OR, so a layer named twice counts once.
        mask.bits |= 1u << layer;
    }
    if (ok) out = mask;
    return ok;
}

bool ReadEnum(const nlohmann::json& j, std::type_index type, long long& out, LoadContext& ctx) {
    const EnumInfo* info = Registry::Instance().FindEnum(type);
    if (!info) {
        ctx.Error("the enumeration " + TypeLabel(type) + " has no registered names");
        return false;
    }
    std::vector<std::string> names;
    // The names passed over are collected for the message. A value that is not a string matches
    // nothing and ends in the same error, listing all the names.
    for (auto& [name, v] : info->values) {
        if (j.is_string() && j.get_ref<const std::string&>() == name) {
            out = v;
            return true;
        }
        names.push_back(name);
    }
    ctx.Error(fmt::format("expected one of {} ({}), got {}", Join(names), info->name, LoadContext::Show(j)));
    return false;
}

bool ReadObject(const nlohmann::json& j, GameObject*& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (IsAssetRef(j)) {
        // Some contexts load without an asset source; there a template reference is an error,
        // while "@Path" and null still work.
        if (!ctx.assets) {
            ctx.Error("object templates cannot be named here");
            return false;
        }
        GameObject* t = ctx.assets->LoadTemplate(AssetPath(j), ctx);
        if (t) out = t;
        return t != nullptr;
    }
    if (!Expect(IsObjectRef(j), "an object reference \"@Path\", a template \"asset:templates/x.json\" or null", j, ctx))
        return false;
    GameObject* o = ctx.ResolveObject(j.get_ref<const std::string&>());
    // `out` changes only on success. An unresolved path thus differs from an explicit null, which
    // clears the reference.
    if (o) out = o;
    return o != nullptr;
}

// Accepts null, a bare "@Path", or an object naming target and component. `accept` decides whether
// a component fits the field's type, in both the search and the named form.
bool ReadComponent(const nlohmann::json& j, Component*& out, std::type_index type, bool (*accept)(Component&),
                   LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    const std::string label = TypeLabel(type);
    const bool untyped = type == std::type_index(typeid(Component));
    if (IsObjectRef(j)) {
        // A bare "@Path" means the object's component of the field's type; a field that takes any
        // component cannot tell which one, so it needs the component named.
        if (untyped) {
            ctx.Error(fmt::format("expected the component named, {{ \"target\": {}, \"component\": \"Type\" }}: "
                                  "this field takes any component",
                                  LoadContext::Show(j)));
            return false;
        }
        GameObject* o = ctx.ResolveObject(j.get_ref<const std::string&>());
        if (!o) return false;
        // If several components fit, the first in the object's order wins; the long form reaches a
        // different type by name.
        for (auto& c : o->components())
            if (accept(*c)) {
                out = c.get();
                return true;
            }
        ctx.Error(fmt::format("expected an object with a {} component, {} has none", label, LoadContext::Show(j)));
        return false;
    }
    const std::string what = untyped ? "a component { \"target\": \"@Path\", \"component\": \"Type\" }, or null"
                                     : "a reference \"@Path\" to an object with a " + label +
                                           " (or { \"target\": \"@Path\", \"component\": \"Type\" }), or null";
    if (!Expect(j.is_object(), what, j, ctx)) return false;
    bool ok = true;
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "component") {
            ctx.ErrorAt(key, "unknown member of a component reference (expected target, component)");
            ok = false;
        }
    std::string target, component;
    // `ok` is tested last, so a reference with both an unknown member and a missing one gets both
    // reported.
    if (!ctx.Require(j, "target", target) || !ctx.Require(j, "component", component) || !ok) return false;
    GameObject* o = nullptr;
    {
        // The inner block closes this step before "component" opens its own, which keeps the
        // second from being nested under the first.
        LoadContext::Step step(ctx, "target");
        o = ctx.ResolveObject(target);
    }
    if (!o) return false;
    LoadContext::Step step(ctx, "component");
    const TypeInfo* named = nullptr;
    Component* c = NamedComponent(*o, component, target, named, ctx);
    if (!c) return false;
    // The component exists under the given name but may still be of a type the field cannot hold.
    if (!accept(*c)) {
        ctx.Error(fmt::format("expected a {}, the {} of {} is not one", label, component, target));
        return false;
    }
    out = c;
    return true;
}

bool ReadAsset(const nlohmann::json& j, void*& out, std::type_index type, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    const std::string label = TypeLabel(type);
    if (!Expect(IsAssetRef(j), "an asset reference \"asset:path.json\" to a " + label + ", or null", j, ctx))
        return false;
    if (!ctx.assets) {
        ctx.Error("assets cannot be named here");
        return false;
    }
    AssetSource::Ref ref = ctx.assets->LoadAsset(AssetPath(j), ctx);
    if (!ref.object) return false;
    // The types must be identical: `out` is a bare void pointer, so nothing after this point could
    // notice a mismatch.
    if (ref.type != type) {
        ctx.Error(fmt::format("expected an asset of type {}, {} is a {}", label, LoadContext::Show(j), TypeLabel(ref.type)));
        return false;
    }
    out = ref.object;
    return true;
}

bool ExpectArray(const nlohmann::json& j, LoadContext& ctx) { return Expect(j.is_array(), "a list [ … ]", j, ctx); }

// Binds an event to an operation on either an asset or a component. Both branches end with `type`
// and `object` set, and the shared part then finds the operation and checks its arguments against
// those of the event.
bool ReadHandler(const nlohmann::json& j, const std::vector<std::type_index>& args, std::string_view eventLabel,
                 Handler& out, LoadContext& ctx) {
    if (!Expect(j.is_object(), "a handler { \"target\", \"component\", \"operation\" }", j, ctx)) return false;
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "operation")
            ctx.ErrorAt(key, "unknown member of a handler (expected target, component, operation)");
    std::string target, component, operation;
    // `component` is read separately from the required members because an asset target can do
    // without it; the object branch insists on it later.
    if (!ctx.Require(j, "target", target) || !ctx.Require(j, "operation", operation) || !ctx.Read(j, "component", component))
        return false;

    const TypeInfo* type = nullptr;
    void* object = nullptr;
    if (target.starts_with(kAssetPrefix)) {
        LoadContext::Step step(ctx, "target");
        if (!ctx.assets) {
            ctx.Error("assets cannot be named here");
            return false;
        }
        AssetSource::Ref ref = ctx.assets->LoadAsset(std::string_view(target).substr(kAssetPrefix.size()), ctx);
        if (!ref.object) return false;
        type = Registry::Instance().Find(ref.type);
        // An asset's type comes from the asset itself. A component name is optional here, but if
        // written it must equal that type's registered name.
        if (!type || (!component.empty() && component != type->name)) {
            ctx.Error(fmt::format("expected a {} asset, {} is a {}", component.empty() ? "reflected" : component, target,
                                  TypeLabel(ref.type)));
            return false;
        }
        object = ref.object;
    } else {
        GameObject* o = nullptr;
        {
            LoadContext::Step step(ctx, "target");
            // The '@' may be left out in a handler: "Door" is looked up as "@Door".
            o = ctx.ResolveObject(target.starts_with('@') ? target : "@" + target);
        }
        if (!o) return false;
        if (component.empty()) {
            ctx.ErrorAt("component", "expected the component type that has the operation, it is missing");
            return false;
        }
        LoadContext::Step step(ctx, "component");
        Component* c = NamedComponent(*o, component, target, type, ctx);
        if (!c) return false;
        // The operation runs on the pointer fromComponent returns, not on the Component pointer
        // itself.
        object = type->fromComponent(*c);
        // These members belong to component targets; an asset target leaves them as they came in.
        // They are filled before the operation is checked, so `out` is complete only when the
        // function returns true.
        out.component = c;
        out.watch = c->lifetime();
        out.fromComponent = type->fromComponent;
    }

    LoadContext::Step step(ctx, "operation");
    const OperationInfo* op = type->FindOperation(operation, object);
    if (!op) {
        ctx.Error(fmt::format("expected an operation of {} (it has: {}), \"{}\" is none", type->name,
                              Join(type->OperationNames()), operation));
        return false;
    }
    // Checked at load time, so an operation with unsuitable parameters is refused here and not
    // when the event fires.
    if (!Fits(*op, args)) {
        ctx.Error(fmt::format("{}.{} does not fit the arguments of {} (expected no arguments or the event's own)",
                              type->name, op->Signature(), eventLabel));
        return false;
    }
    out.object = object;
    out.operation = op;
    out.target = target;
    return true;
}

bool ReadFields(const TypeInfo& type, void* object, const nlohmann::json& json, LoadContext& ctx,
                std::initializer_list<std::string_view> skip) {
    if (!Expect(json.is_object(), "an object { \"field\": value, … }", json, ctx)) return false;
    bool ok = true;
    for (auto& [key, value] : json.items()) {
        // Keys in `skip` are passed over without an error, even if the type has no such field.
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        LoadContext::Step step(ctx, key);
        // Each key starts from `object` again, so whatever FindField does to its pointer argument
        // stays within this key.
        void* target = object;
        const FieldInfo* field = type.FindField(key, target);
        if (!field) {
            ctx.Error(fmt::format("expected a field of {} (it has: {}), \"{}\" is none", type.name, Join(type.FieldNames()), key));
            ok = false;
            continue;
        }
        // The read stands before `&& ok` so that it runs even after an earlier failure; swapped,
        // the first error would end all further reading. Fields that succeeded stay written, so
        // false can mean a partly filled object.
        ok = field->read(target, value, ctx) && ok;
    }
    return ok;
}

}  // namespace engine::reflect
