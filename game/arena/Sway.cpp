/*
 * Turns and scales an object around the rest pose saved in Awake, following a sine of the game
 * time summed in Update.
 */
#include "game/arena/Sway.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/reflect/Reflect.hpp"

#include <cmath>

namespace game {

RIPOSTE_REFLECT(Sway, t) {
    t.Field("angle", &Sway::angle);
    t.Field("grow", &Sway::grow);
    t.Field("period", &Sway::period);
    t.Field("phase", &Sway::phase);
}

void Sway::Awake() {
    restRotation_ = transform().localRotation;
    restScale_ = transform().localScale;
}

void Sway::Update() {
    if (period <= 0.0f) return;
    elapsed_ += engine::Time::deltaTime();
    constexpr double kTurn = 6.283185307179586;
    // With period 4 and phase 0.25 the wave is 1 at 0 seconds, 0 at 1 and -1 at 2.
    const float wave = static_cast<float>(std::sin(kTurn * (elapsed_ / period + phase)));
    engine::Transform& t = transform();
    // Set from the rest pose each time, so rounding errors do not build up.
    t.localRotation = restRotation_ + angle * wave;
    t.localScale = restScale_ * (1.0f + grow * wave);
}

}  // namespace game
