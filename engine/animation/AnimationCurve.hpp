#pragma once
// AnimationCurve: a value over time given by keyframes with tangents, as animators and tuning
// curves use them (content file "type": "AnimationCurve"):
//
//   { "type": "AnimationCurve", "keys": [ [0, 0.2, 0, 4], [0.15, 1], [1, 0.03, -0.5, 0] ] }
//
// A key is [time, value] or [time, value, inTangent, outTangent] (slopes in value per unit of
// time; absent tangents are 0, a flat key). Between two keys the curve is the cubic Hermite
// spline through both with the first key's out-tangent and the second's in-tangent; before the
// first key and after the last it holds their values. Times must rise from key to key.
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadContext;

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    /// The curve's value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    static std::unique_ptr<AnimationCurve> Load(const nlohmann::json& json, LoadContext& ctx);
};

}  // namespace engine
