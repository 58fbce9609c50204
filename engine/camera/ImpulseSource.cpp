/*
 * Defines the curves a shake follows over its life and sends a source's settings to the camera
 * system as a new impulse. The curves hold no state: the camera system evaluates them again from
 * each impulse's age.
 */
#include "engine/camera/ImpulseSource.hpp"

#include "engine/camera/CameraSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

#include <cmath>

namespace engine {

RIPOSTE_ENUM(ImpulseShape, {"Bump", ImpulseShape::Bump}, {"Recoil", ImpulseShape::Recoil}, {"Rumble", ImpulseShape::Rumble});
RIPOSTE_REFLECT(ImpulseSource, t) {
    t.Field("shape", &ImpulseSource::shape);
    t.Field("defaultVelocity", &ImpulseSource::defaultVelocity);
    t.Field("amplitudeGain", &ImpulseSource::amplitudeGain, reflect::NonNegative());
    t.Field("duration", &ImpulseSource::duration, reflect::NonNegative());
    t.Field("frequency", &ImpulseSource::frequency, reflect::NonNegative());
    t.Operation("GenerateImpulse", &ImpulseSource::GenerateImpulse);
}

float ImpulseSignal(ImpulseShape shape, float age, float duration, float frequency) {
    // Rejecting a zero duration here also protects the division below.
    if (duration <= 0.0f || age < 0.0f || age > duration) return 0.0f;
    constexpr float kPi = 3.14159265358979f;
    const float u = age / duration;
    switch (shape) {
    case ImpulseShape::Bump: return std::sin(kPi * u);
    // Starts at full strength: for duration 0.2 and frequency 12, age 0 gives 1 and age 0.1 gives
    // 0.25 * cos(2.4 pi), about 0.08.
    case ImpulseShape::Recoil: return (1.0f - u) * (1.0f - u) * std::cos(2.0f * kPi * frequency * age);
    // The first sine is zero at both ends, so the shaking starts and stops without a jump.
    case ImpulseShape::Rumble: return std::sin(kPi * u) * std::sin(2.0f * kPi * frequency * age);
    }
    return 0.0f;
}

void ImpulseSource::GenerateImpulse() {
    world().GetSubsystem<CameraSystem>().AddImpulse(defaultVelocity * amplitudeGain, shape, duration, frequency);
}

}  // namespace engine
