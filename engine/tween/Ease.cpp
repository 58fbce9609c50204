/*
 * Clamps progress before shaping it, so overshoot lands on 1; halfway, InQuad gives 0.25 and
 * OutQuad 0.75.
 */
#include "engine/tween/Ease.hpp"

#include "engine/core/Math.hpp"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    }
    return t;
}

}  // namespace engine
