/*
 * Loads animation clips from JSON and answers what their keys hold at a given time. Curves blend
 * between neighbouring keys, while tracks hold the last key reached. Both look keys up by binary
 * search and rely on what the loader enforces: at least one key, in time order. Loading carries on
 * past most mistakes, so one attempt can report many of them in the LoadContext, and it hands out
 * a clip only if it added no error there.
 */
#include "engine/animation/AnimationClip.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/reflect/LoadContext.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

Vec2 Blend(Vec2 a, Vec2 b, float f) { return Vec2::Lerp(a, b, f); }
// Blends along the plain number line, without wrapping angles: halfway from 350 to 10 is 180, not
// 0.
float Blend(float a, float b, float f) { return a + (b - a) * f; }

// The first key later than `time`: the key before it is the one reached.
template <class V>
auto After(const std::vector<Keyframe<V>>& keys, float time) {
    // A key at exactly `time` counts as reached. With keys at 0, 1, 1 and 2, time 1 finds the key
    // at 2, so the later of the two equal keys is the one before it. The keys must be sorted.
    return std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<V>& k) { return t < k.time; });
}

// Reports misspelt members, which the lookups by name would otherwise pass over in silence. The
// callers ignore the result, because Load goes by the number of errors in the context.
bool OnlyMembers(const nlohmann::json& j, std::initializer_list<std::string_view> allowed, LoadContext& ctx) {
    bool ok = true;
    for (auto& [key, value] : j.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        std::string list;
        for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        ctx.ErrorAt(key, "unknown member; expected one of " + list);
        ok = false;
    }
    return ok;
}

// "[[time, value], …]" with times in order inside 0 … length.
template <class V>
bool ReadKeys(const nlohmann::json& j, float length, std::vector<Keyframe<V>>& out, LoadContext& ctx) {
    // An empty list is refused here because Sample and ValueAt read the first key without checking
    // that there is one.
    if (!j.is_array() || j.empty()) {
        ctx.Error("expected a list of [time, value] keys, got " + LoadContext::Show(j));
        return false;
    }
    bool ok = true;
    float last = 0.0f;
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Step step(ctx, i);
        const auto& k = j[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            ctx.Error("expected [time, value], got " + LoadContext::Show(k));
            ok = false;
            continue;
        }
        Keyframe<V> key;
        key.time = k[0].get<float>();
        // Equal times are allowed and make a jump: 0, 0.5, 0.5, 1 passes, while 0, 0.5, 0.4 does
        // not.
        if (key.time < 0.0f || key.time > length || key.time < last) {
            ctx.Error("key time " + LoadContext::Show(k[0]) + " must lie in 0 … length and not before the key ahead of it");
            ok = false;
        }
        // Keeps the latest time seen, so one early key doesn't lower the bar: in 0.5, 0.2, 0.3
        // both 0.2 and 0.3 are reported.
        last = std::max(last, key.time);
        {
            LoadContext::Step value(ctx, size_t{1});
            if (!ReadValue(k[1], key.value, ctx)) ok = false;
        }
        // A key with a bad time or value is still added; the false result makes ReadLane drop the
        // whole lane.
        out.push_back(std::move(key));
    }
    return ok;
}

// A missing track is no error and adds no lane. A lane is added only when all its keys were read,
// so each one in the clip has at least one key.
template <class Lane>
void ReadLane(const nlohmann::json& part, std::string_view name, const std::string& path, float length,
              std::vector<Lane>& lanes, LoadContext& ctx) {
    auto it = part.find(name);
    if (it == part.end()) return;
    LoadContext::Step step(ctx, name);
    Lane lane;
    lane.path = path;
    if (ReadKeys(*it, length, lane.keys, ctx)) lanes.push_back(std::move(lane));
}

bool ReadArgument(const nlohmann::json& j, ClipEventArgument& out, LoadContext& ctx) {
    using Kind = ClipEventArgument::Kind;
    // Integers are tested first because is_number() accepts them too: 3 becomes an Int, 3.0 a
    // Float. A boolean is no number in this library and is refused.
    if (j.is_number_integer()) {
        out.kind = Kind::Int;
        out.intValue = j.get<int>();
    } else if (j.is_number()) {
        out.kind = Kind::Float;
        out.floatValue = j.get<float>();
    } else if (j.is_string()) {
        out.kind = Kind::String;
        out.stringValue = j.get<std::string>();
    } else {
        ctx.Error("expected an int, a float or a string, got " + LoadContext::Show(j));
        return false;
    }
    return true;
}

}  // namespace

// Holds the first value before the first key and the last value from the last key on. With keys
// (0, 10) and (2, 20), time 0.5 gives 10 + 10 * 0.25 = 12.5. The list must not be empty.
template <class V>
V Curve<V>::Sample(float time) const {
    auto next = After(keys, time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Keyframe<V>& a = *(next - 1);
    const Keyframe<V>& b = *next;
    // b.time > time ≥ a.time, so the span is above 0.
    return Blend(a.value, b.value, (time - a.time) / (b.time - a.time));
}

// Returns a reference into `keys`, valid only while that list is unchanged. With true at 0 and
// false at 0.5, time 0.49 gives true and 0.5 gives false; a time before the first key gives the
// first value.
template <class V>
const V& Track<V>::ValueAt(float time) const {
    auto next = After(keys, time);
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

RIPOSTE_ASSET(AnimationClip);

// The member templates are defined in this source file, so other files can link only against the
// types listed here; a curve or track of a new type needs its own line.
template struct Curve<Vec2>;
template struct Curve<float>;
template struct Track<bool>;
template struct Track<std::string>;

// For a length of 0.5, time 1.25 loops to 0.25 and otherwise stops at 0.5. A looping clip at
// exactly 0.5 is back at 0. The reduction is done in double, so a long playing time keeps its
// precision until it fits the clip. Looping needs the length above 0 that Load demands.
float AnimationClip::ClipTime(double time, bool looping) const {
    if (looping) return static_cast<float>(std::fmod(time, static_cast<double>(length)));
    return static_cast<float>(std::min(time, static_cast<double>(length)));
}

std::unique_ptr<AnimationClip> AnimationClip::Load(const nlohmann::json& json, LoadContext& ctx) {
    // The context may already hold errors from elsewhere, so only those added from here on decide
    // the result.
    const size_t errorsBefore = ctx.ErrorCount();
    if (!json.is_object()) {
        ctx.Error("expected a clip object, got " + LoadContext::Show(json));
        return nullptr;
    }
    auto clip = std::make_unique<AnimationClip>();
    OnlyMembers(json, {"type", "length", "loop", "parts", "events"}, ctx);
    // Read before the parts and events, whose times are checked against it.
    if (ctx.Require(json, "length", clip->length) && !(clip->length > 0.0f)) ctx.ErrorAt("length", "expected seconds above 0");
    ctx.Read(json, "loop", clip->loop);

    if (auto parts = json.find("parts"); parts != json.end()) {
        LoadContext::Step step(ctx, "parts");
        if (!parts->is_object()) ctx.Error("expected an object of part paths, got " + LoadContext::Show(*parts));
        else
            for (auto& [path, part] : parts->items()) {
                LoadContext::Step partStep(ctx, path);
                if (!part.is_object()) {
                    ctx.Error("expected an object of tracks, got " + LoadContext::Show(part));
                    continue;
                }
                OnlyMembers(part, {"position", "rotation", "scale", "active", "sprite"}, ctx);
                ReadLane(part, "position", path, clip->length, clip->positions, ctx);
                ReadLane(part, "rotation", path, clip->length, clip->rotations, ctx);
                ReadLane(part, "scale", path, clip->length, clip->scales, ctx);
                ReadLane(part, "active", path, clip->length, clip->actives, ctx);
                ReadLane(part, "sprite", path, clip->length, clip->sprites, ctx);
            }
    }

    if (auto events = json.find("events"); events != json.end()) {
        LoadContext::Step step(ctx, "events");
        if (!events->is_array()) ctx.Error("expected a list of events, got " + LoadContext::Show(*events));
        else
            for (size_t i = 0; i < events->size(); ++i) {
                LoadContext::Step eventStep(ctx, i);
                const auto& e = (*events)[i];
                ClipEvent event;
                if (!e.is_object()) {
                    ctx.Error("expected { \"time\", \"operation\", \"argument\" }, got " + LoadContext::Show(e));
                    continue;
                }
                OnlyMembers(e, {"time", "operation", "argument"}, ctx);
                if (ctx.Require(e, "time", event.time) && (event.time < 0.0f || event.time > clip->length))
                    ctx.ErrorAt("time", "expected clip seconds in 0 … length");
                // The name is looked at only if the member could be read, so a missing operation
                // isn't reported a second time as an empty one.
                if (ctx.Require(e, "operation", event.operation) && event.operation.empty())
                    ctx.ErrorAt("operation", "expected an operation name");
                if (auto a = e.find("argument"); a != e.end()) {
                    LoadContext::Step argStep(ctx, "argument");
                    ReadArgument(*a, event.argument, ctx);
                }
                // Added even if a member was faulty; the error count below then discards the whole
                // clip.
                clip->events.push_back(std::move(event));
            }
        // Events fire in time order; equal times keep the file's order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    if (ctx.ErrorCount() != errorsBefore) return nullptr;
    return clip;
}

}  // namespace engine
