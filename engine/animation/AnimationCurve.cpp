/*
 * Reads keyframed curves from JSON, dropping bad keys and keeping the rest in strictly rising
 * time, and evaluates them as Hermite splines, where both the key search and the division by the
 * span rely on that order.
 */
#include "engine/animation/AnimationCurve.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/reflect/LoadContext.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

RIPOSTE_ASSET(AnimationCurve);

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; the segment runs from the key before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The two returns above leave a time strictly between the first and the last key, so next is
    // neither begin nor end and both keys exist.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. Keys
    // [0, 0.2, 0, 4] and [0.15, 1] at time 0.075 give s = 0.5 and 0.1 + 0.075 + 0.5 - 0 = 0.675.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.outTangent * span + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * b.inTangent * span;
}

std::unique_ptr<AnimationCurve> AnimationCurve::Load(const nlohmann::json& json, LoadContext& ctx) {
    auto curve = std::make_unique<AnimationCurve>();
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "type" && it.key() != "keys") ctx.ErrorAt(it.key(), "unknown member");
    auto keys = json.find("keys");
    if (keys == json.end() || !keys->is_array() || keys->empty()) {
        ctx.ErrorAt("keys", "expected a list of keys [time, value] or [time, value, inTangent, outTangent]");
        return curve;
    }
    LoadContext::Step step(ctx, "keys");
    for (size_t i = 0; i < keys->size(); ++i) {
        const nlohmann::json& k = (*keys)[i];
        const bool numbers = k.is_array() && std::all_of(k.begin(), k.end(), [](const nlohmann::json& v) { return v.is_number(); });
        if (!numbers || (k.size() != 2 && k.size() != 4)) {
            ctx.ErrorAt(std::to_string(i), "expected [time, value] or [time, value, inTangent, outTangent]");
            continue;
        }
        Keyframe key{k[0].get<float>(), k[1].get<float>(), k.size() == 4 ? k[2].get<float>() : 0.0f,
                     k.size() == 4 ? k[3].get<float>() : 0.0f};
        if (!std::isfinite(key.time) || !std::isfinite(key.value) || !std::isfinite(key.inTangent) || !std::isfinite(key.outTangent)) {
            ctx.ErrorAt(std::to_string(i), "expected finite numbers");
            continue;
        }
        // Compared with the last key kept, so a skipped key does not count. Equal times fail too,
        // since they would make the span in Evaluate 0.
        if (!curve->keys.empty() && key.time <= curve->keys.back().time) {
            ctx.ErrorAt(std::to_string(i), "expected a time after the key before");
            continue;
        }
        curve->keys.push_back(key);
    }
    return curve;
}

}  // namespace engine
