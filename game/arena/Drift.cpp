/*
 * Moves and turns an object on each Update, folding its position into the wrap box axis by axis
 * and its angle into less than one full turn.
 */
#include "game/arena/Drift.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/reflect/Reflect.hpp"

#include <cmath>

namespace game {

RIPOSTE_REFLECT(Drift, t) {
    t.Field("velocity", &Drift::velocity);
    t.Field("spin", &Drift::spin);
    t.Field("wrapMin", &Drift::wrapMin);
    t.Field("wrapMax", &Drift::wrapMax);
}

namespace {

// `v` brought into [lo, hi) by whole widths; unchanged when the range is empty.
float Wrap(float v, float lo, float hi) {
    const float width = hi - lo;
    if (width <= 0.0f) return v;
    // Floor rounds down for negatives too, so both sides wrap: in a box from 0 to 10, 12 gives 2
    // and -3 gives 7.
    return lo + (v - lo) - width * std::floor((v - lo) / width);
}

}  // namespace

void Drift::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    t.localPosition.x = Wrap(t.localPosition.x + velocity.x * dt, wrapMin.x, wrapMax.x);
    t.localPosition.y = Wrap(t.localPosition.y + velocity.y * dt, wrapMin.y, wrapMax.y);
    // The remainder keeps its sign: -350 turned by -20 becomes -10.
    t.localRotation = std::fmod(t.localRotation + spin * dt, 360.0f);
}

}  // namespace game
