#pragma once
// Drift: scenery carried by the wind (clouds, mist, falling petals). The object moves at a
// steady velocity and turns at a steady rate in game time, so a pause or a slow motion holds it
// with the rest of the world; leaving its wrap box on one side brings it back on the other.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

class Drift : public engine::Component {
    RIPOSTE_COMPONENT(Drift)
public:
    /// Local units per second of game time.
    engine::Vec2 velocity{0.0f, 0.0f};
    /// Degrees per second of game time, counter-clockwise.
    float spin = 0.0f;
    /// Local box the object wraps around in (lower-left and upper-right corners); an axis whose
    /// corners are equal does not wrap.
    engine::Vec2 wrapMin{0.0f, 0.0f};
    engine::Vec2 wrapMax{0.0f, 0.0f};

    void Update() override;
};

}  // namespace game
