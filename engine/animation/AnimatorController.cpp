/*
 * Turns a controller's JSON into an AnimatorController whose names are already resolved to
 * indices, and answers name lookups on it. Load reads parameters and states before the default
 * state and the transitions, because those look up names among what has been stored so far. The
 * readers report problems to the LoadContext and mostly carry on, so one load can list several
 * mistakes; at the end Load returns null if the error count has grown. Otherwise Finish builds the
 * clip and binding tables, which depend on the final list of states.
 */
#include "engine/animation/AnimatorController.hpp"

#include "engine/animation/StateMachineBehaviour.hpp"
#include "engine/assets/Asset.hpp"
#include "engine/reflect/Reflect.hpp"

#include <algorithm>

namespace engine {

namespace {

// Tested before the state names when reading "from", so a state that is itself called "*" could
// not be picked there.
constexpr const char* kAnyState = "*";

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum; it gives every path a return value.
    return "?";
}

// False when the parameter cannot be named by conditions; a bad default is reported only, so
// conditions on the parameter are still checked.
bool ReadParameter(const nlohmann::json& j, AnimatorParameter& p, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected { \"name\", \"type\", \"default\" }, got " + LoadContext::Show(j));
        return false;
    }
    std::string type;
    if (!ctx.Require(j, "name", p.name) || !ctx.Require(j, "type", type)) return false;
    if (type == "bool") p.type = AnimatorParameterType::Bool;
    else if (type == "float") p.type = AnimatorParameterType::Float;
    else if (type == "int") p.type = AnimatorParameterType::Int;
    else if (type == "trigger") p.type = AnimatorParameterType::Trigger;
    else {
        // Indexing a const json object needs the key to exist, which the Require above has
        // established.
        ctx.ErrorAt("type", "expected \"bool\", \"float\", \"int\" or \"trigger\", got " + LoadContext::Show(j["type"]));
        return false;
    }
    switch (p.type) {
        case AnimatorParameterType::Bool: ctx.Read(j, "default", p.defaultValue.boolValue); break;
        case AnimatorParameterType::Float: ctx.Read(j, "default", p.defaultValue.floatValue); break;
        case AnimatorParameterType::Int: ctx.Read(j, "default", p.defaultValue.intValue); break;
        case AnimatorParameterType::Trigger:
            if (j.contains("default")) ctx.ErrorAt("default", "a trigger starts unset and has no default");
            break;
    }
    return true;
}

// { "parameter": "slash" } for a trigger; otherwise one comparison: "equals", "notEquals"
// (bools and ints), "greater" or "less" (floats and ints).
bool ReadCondition(const nlohmann::json& j, const AnimatorController& c, AnimatorCondition& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected { \"parameter\": name, comparison: value }, got " + LoadContext::Show(j));
        return false;
    }
    std::string name;
    if (!ctx.Require(j, "parameter", name)) return false;
    // The condition keeps the index, not the name, so the parameter list must be complete before
    // conditions are read and must not be reordered afterwards.
    out.parameter = c.FindParameter(name);
    if (out.parameter < 0) {
        ctx.ErrorAt("parameter", "no parameter \"" + name + "\" in this controller");
        return false;
    }
    const AnimatorParameterType type = c.parameters[out.parameter].type;
    struct Mode {
        const char* key;
        ConditionMode mode;
    };
    static constexpr Mode kModes[] = {{"equals", ConditionMode::Equals}, {"notEquals", ConditionMode::NotEquals},
                                      {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less}};
    // Counts the comparisons present, so that none and several are both refused: { "greater": 1,
    // "less": 5 } on an int ends with 2. A range is written as two conditions instead, since all
    // conditions of a transition must hold.
    int found = 0;
    for (const Mode& m : kModes) {
        if (!j.contains(m.key)) continue;
        ++found;
        out.mode = m.mode;
        const bool ordered = m.mode == ConditionMode::Greater || m.mode == ConditionMode::Less;
        // Bools take only the equality tests, floats only the ordered ones, and ints all four. A
        // trigger fits none of them, so a comparison key on a trigger is refused here.
        const bool fits = (type == AnimatorParameterType::Bool && !ordered) || type == AnimatorParameterType::Int ||
                          (type == AnimatorParameterType::Float && ordered);
        if (!fits) {
            ctx.ErrorAt(m.key, std::string("a ") + TypeName(type) + " parameter cannot be tested with \"" + m.key + "\"");
            return false;
        }
        bool ok = true;
        // The threshold is read into the member that matches the parameter's type; the other
        // members keep their defaults and carry no meaning.
        switch (type) {
            case AnimatorParameterType::Bool: ok = ctx.Read(j, m.key, out.threshold.boolValue); break;
            case AnimatorParameterType::Float: ok = ctx.Read(j, m.key, out.threshold.floatValue); break;
            case AnimatorParameterType::Int: ok = ctx.Read(j, m.key, out.threshold.intValue); break;
            case AnimatorParameterType::Trigger: break;
        }
        if (!ok) return false;
    }
    if (type == AnimatorParameterType::Trigger) {
        out.mode = ConditionMode::Trigger;
        if (found == 0) return true;
        ctx.Error("a trigger condition names only the parameter");
        return false;
    }
    if (found == 1) return true;
    ctx.Error("expected exactly one of \"equals\", \"notEquals\", \"greater\", \"less\"");
    return false;
}

// Gives the state's index, kAnyState (−1) for "*" where that is allowed, or −2 when the name
// cannot be read or matches no state. Failure needs its own value because −1 is a valid "from";
// callers must not treat every negative result as an error.
int ReadStateName(const nlohmann::json& j, std::string_view key, const AnimatorController& c, bool anyAllowed,
                  LoadContext& ctx) {
    std::string name;
    if (!ctx.Require(j, key, name)) return -2;
    if (anyAllowed && name == kAnyState) return AnimatorTransition::kAnyState;
    int s = c.FindState(name);
    if (s < 0) ctx.ErrorAt(key, "no state \"" + name + "\" in this controller");
    return s < 0 ? -2 : s;
}

// A hook's fields are checked on a scratch instance, so a bad value is reported with the
// controller's file and path rather than when a fighter binds.
bool ReadHook(const nlohmann::json& j, StateHookSpec& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected { \"type\": hook name, \"fields\": { … } }, got " + LoadContext::Show(j));
        return false;
    }
    if (!ctx.Require(j, "type", out.type)) return false;
    const StateMachineBehaviour::Registration* reg = StateMachineBehaviour::Find(out.type);
    if (!reg) {
        ctx.ErrorAt("type", "no state hook is registered as \"" + out.type + "\"");
        return false;
    }
    auto fields = j.find("fields");
    // Without "fields" the spec keeps its default empty object, and the hook's own default values
    // stand.
    if (fields == j.end()) return true;
    LoadContext::Step step(ctx, "fields");
    if (!fields->is_object()) {
        ctx.Error("expected an object of field values, got " + LoadContext::Show(*fields));
        return false;
    }
    // A hook type need not be registered for reflection. Without that there is nothing to write
    // to, so only an empty "fields" object is accepted.
    const reflect::TypeInfo* info = reflect::Registry::Instance().Find(reg->type);
    if (!info) {
        if (fields->empty()) return true;
        ctx.Error("the hook " + out.type + " has no fields to set");
        return false;
    }
    // The scratch hook is dropped on return. Only the JSON is kept, because each animator makes
    // its own instances and fills them from it.
    auto scratch = reg->create();
    if (!reflect::ReadFields(*info, scratch.get(), *fields, ctx)) return false;
    out.fields = *fields;
    return true;
}

}  // namespace

// Runs during static initialisation. The class has a matching static Load and no assetPath member,
// so RegisterAsset calls Load and records no path.
RIPOSTE_ASSET(AnimatorController);

// Linear search by exact name, giving the first match or −1. Load refuses duplicates, so a loaded
// controller has at most one match.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// During Load this sees only the states accepted so far. A state refused for its own errors is not
// found, so a transition naming it adds a follow-up error.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Rebuilds all tables from scratch, so it may be called again after the states change. Until then,
// clip and binding indices describe the earlier states.
void AnimatorController::Finish() {
    clips_.clear();
    bindings_.clear();
    clipTracks_.clear();
    clipUntouched_.clear();
    for (AnimatorState& s : states) {
        if (!s.clip) continue;
        auto it = std::find(clips_.begin(), clips_.end(), s.clip);
        // For a new clip `it` is the end, so the distance equals the current size, which is the
        // slot push_back is about to fill. It is taken before push_back because that may
        // invalidate `it`. States playing A, B, A get indices 0, 1, 0. Clips are compared by
        // pointer, not by content.
        s.clipIndex = static_cast<int>(it - clips_.begin());
        if (it == clips_.end()) clips_.push_back(s.clip);
    }
    // Finds or adds the binding for a path and property pair. The position and the rotation of one
    // part are two bindings, while two clips moving the same part share one.
    auto bindingOf = [this](const std::string& path, AnimatedProperty property) {
        for (size_t i = 0; i < bindings_.size(); ++i)
            if (bindings_[i].path == path && bindings_[i].property == property) return static_cast<int>(i);
        bindings_.push_back({path, property});
        return static_cast<int>(bindings_.size() - 1);
    };
    // Walks clips_ in order and adds one entry per clip, so entry i of clipTracks_ belongs to clip
    // i; the untouched lists below keep the same alignment.
    for (const AnimationClip* clip : clips_) {
        std::vector<int> tracks;
        auto add = [&](const auto& lanes, AnimatedProperty property) {
            for (const auto& lane : lanes) tracks.push_back(bindingOf(lane.path, property));
        };
        // The order of these calls fixes which track each index stands for. Code that walks a
        // clip's curves beside ClipTracks depends on it.
        add(clip->positions, AnimatedProperty::Position);
        add(clip->rotations, AnimatedProperty::Rotation);
        add(clip->scales, AnimatedProperty::Scale);
        add(clip->actives, AnimatedProperty::Active);
        add(clip->sprites, AnimatedProperty::Sprite);
        clipTracks_.push_back(std::move(tracks));
    }
    // Only now is every binding known.
    for (const std::vector<int>& tracks : clipTracks_) {
        // If clip 0 animates bindings 0 and 1, and clip 1 animates 1 and 2, the untouched lists
        // are {2} and {0}.
        std::vector<int> untouched;
        for (int b = 0; b < static_cast<int>(bindings_.size()); ++b)
            if (std::find(tracks.begin(), tracks.end(), b) == tracks.end()) untouched.push_back(b);
        clipUntouched_.push_back(std::move(untouched));
    }
}

std::unique_ptr<AnimatorController> AnimatorController::Load(const nlohmann::json& json, LoadContext& ctx) {
    // The context may already hold errors from elsewhere, so only growth from this count makes the
    // load fail.
    const size_t errorsBefore = ctx.ErrorCount();
    if (!json.is_object()) {
        ctx.Error("expected a controller object, got " + LoadContext::Show(json));
        return nullptr;
    }
    // Unknown members are errors, so a misspelt optional key is reported instead of being silently
    // ignored. "type" is accepted because it selects the asset type.
    for (auto& [key, value] : json.items())
        if (key != "type" && key != "parameters" && key != "states" && key != "defaultState" && key != "transitions")
            ctx.ErrorAt(key, "unknown member; expected parameters, states, defaultState or transitions");
    auto c = std::make_unique<AnimatorController>();

    // Runs `each` on every element of a top-level list, with the key and the element's index as
    // steps for error messages. A missing optional list is the same as an empty one.
    auto list = [&](std::string_view key, bool required, auto&& each) {
        auto it = json.find(key);
        if (it == json.end()) {
            if (required) ctx.ErrorAt(key, "expected this member, it is missing");
            return;
        }
        LoadContext::Step step(ctx, key);
        if (!it->is_array()) {
            ctx.Error("expected a list, got " + LoadContext::Show(*it));
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            LoadContext::Step item(ctx, i);
            each((*it)[i]);
        }
    };

    list("parameters", false, [&](const nlohmann::json& j) {
        AnimatorParameter p;
        if (!ReadParameter(j, p, ctx)) return;
        // Lookup returns the first match, so a second parameter of the same name could never be
        // reached by name.
        if (c->FindParameter(p.name) >= 0) ctx.ErrorAt("name", "a second parameter \"" + p.name + "\"");
        else c->parameters.push_back(std::move(p));
    });

    list("states", true, [&](const nlohmann::json& j) {
        AnimatorState s;
        if (!j.is_object()) {
            ctx.Error("expected a state object, got " + LoadContext::Show(j));
            return;
        }
        for (auto& [key, value] : j.items())
            if (key != "name" && key != "clip" && key != "speed" && key != "loop" && key != "hooks")
                ctx.ErrorAt(key, "unknown member; expected name, clip, speed, loop or hooks");
        bool ok = ctx.Require(j, "name", s.name);
        // Require stands before `&& ok` so that the clip is still checked when the name has
        // failed; the other way round, the second error would be hidden.
        ok = ctx.Require(j, "clip", s.clip) && ok;
        // A clip member can be read and still be null. Refusing it here keeps the rule that a
        // loaded state has a clip, which Load itself relies on below.
        if (ok && !s.clip) {
            ctx.ErrorAt("clip", "expected a clip (\"asset:….json\"), got null");
            ok = false;
        }
        if (ctx.Read(j, "speed", s.speed) && s.speed < 0.0f) {
            ctx.ErrorAt("speed", "expected a speed of 0 or above");
            ok = false;
        }
        // The clip's flag goes in first, so a state without "loop" inherits it and one with "loop"
        // overrides it.
        if (s.clip) s.loop = s.clip->loop;
        ok = ctx.Read(j, "loop", s.loop) && ok;
        if (auto hooks = j.find("hooks"); hooks != j.end()) {
            LoadContext::Step step(ctx, "hooks");
            if (!hooks->is_array()) ctx.Error("expected a list of hooks, got " + LoadContext::Show(*hooks));
            else
                for (size_t i = 0; i < hooks->size(); ++i) {
                    LoadContext::Step item(ctx, i);
                    StateHookSpec h;
                    // A refused hook is left out but its state is still stored, so transitions
                    // naming that state do not raise misleading errors.
                    if (ReadHook((*hooks)[i], h, ctx)) s.hooks.push_back(std::move(h));
                }
        }
        if (!ok) return;
        if (c->FindState(s.name) >= 0) ctx.ErrorAt("name", "a second state \"" + s.name + "\"");
        else c->states.push_back(std::move(s));
    });

    // "*" has no special meaning here, as a controller must start in a real state.
    if (int d = ReadStateName(json, "defaultState", *c, false, ctx); d >= 0) c->defaultState = d;

    list("transitions", false, [&](const nlohmann::json& j) {
        if (!j.is_object()) {
            ctx.Error("expected a transition object, got " + LoadContext::Show(j));
            return;
        }
        for (auto& [key, value] : j.items())
            if (key != "from" && key != "to" && key != "conditions" && key != "exitTime" && key != "toSelf")
                ctx.ErrorAt(key, "unknown member; expected from, to, conditions, exitTime or toSelf");
        AnimatorTransition t;
        // Both ends are read before either result is tested, so one pass reports a bad "from" and
        // a bad "to".
        int from = ReadStateName(j, "from", *c, true, ctx);
        int to = ReadStateName(j, "to", *c, false, ctx);
        bool ok = from != -2 && to != -2;
        t.from = from;
        t.to = to;
        if (auto conds = j.find("conditions"); conds != j.end()) {
            LoadContext::Step step(ctx, "conditions");
            if (!conds->is_array()) {
                ctx.Error("expected a list of conditions, got " + LoadContext::Show(*conds));
                ok = false;
            } else {
                for (size_t i = 0; i < conds->size(); ++i) {
                    LoadContext::Step item(ctx, i);
                    AnimatorCondition cond;
                    if (ReadCondition((*conds)[i], *c, cond, ctx)) t.conditions.push_back(cond);
                    else ok = false;
                }
            }
        }
        // Presence is tested first so that an absent exit time leaves the optional empty. An
        // explicit 0 is stored as a value and counts as an exit time in the check below.
        if (j.contains("exitTime")) {
            float e = 0.0f;
            if (!ctx.Read(j, "exitTime", e)) {
                ok = false;
            } else if (e < 0.0f) {
                ctx.ErrorAt("exitTime", "expected a normalised time of 0 or above");
                ok = false;
            } else {
                t.exitTime = e;
            }
        }
        ok = ctx.Read(j, "toSelf", t.toSelf) && ok;
        // `ok` is tested first, so a transition whose only condition was refused is not also
        // reported as having none.
        if (ok && t.conditions.empty() && !t.exitTime) {
            ctx.Error("a transition needs conditions or an exit time, or it would be taken on every frame");
            ok = false;
        }
        if (ok && t.toSelf && t.from != AnimatorTransition::kAnyState) {
            ctx.ErrorAt("toSelf", "only a transition from any state (\"*\") takes toSelf");
            ok = false;
        }
        if (ok) c->transitions.push_back(std::move(t));
    });

    // The single gate for everything reported above: a partly read controller never leaves Load,
    // and Finish runs only on one that added no errors.
    if (ctx.ErrorCount() != errorsBefore) return nullptr;
    c->Finish();
    return c;
}

}  // namespace engine
