#pragma once
// ImpulseSource: emits camera shakes. Each GenerateImpulse() adds one impulse of the source's
// own definition to the live camera: a displacement along `defaultVelocity` (its length is the
// strength in world units) that follows `shape` for `duration` seconds of game time.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

enum class ImpulseShape {
    Bump,    // out along the velocity and back, once
    Recoil,  // a kick along the velocity that swings back and forth and dies away
    Rumble,  // a steady shaking that swells and fades
};

class ImpulseSource : public Component {
    RIPOSTE_COMPONENT(ImpulseSource)
public:
    ImpulseShape shape = ImpulseShape::Recoil;
    /// Direction and strength of the displacement, world units.
    Vec2 defaultVelocity{0.0f, -1.0f};
    /// Multiplies the strength.
    float amplitudeGain = 1.0f;
    /// Seconds of game time an impulse lasts.
    float duration = 0.2f;
    /// Swings per second of the Recoil and Rumble shapes.
    float frequency = 12.0f;

    /// Sends one impulse of this definition.
    void GenerateImpulse();
};

/// The displacement factor of `shape` at `age` seconds of an impulse of `duration` (0 outside it).
float ImpulseSignal(ImpulseShape shape, float age, float duration, float frequency);

}  // namespace engine
