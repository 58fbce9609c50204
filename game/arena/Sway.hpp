#pragma once
// Sway: scenery that moves in place (a banner in the wind, a swinging lantern, the breathing
// glow of its light). Around the pose the scene gave it, the object turns by up to `angle`
// degrees and grows by up to `grow` (a share of its scale), both following one sine wave of
// `period` seconds of game time that starts `phase` periods in, so neighbours can swing apart.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

class Sway : public engine::Component {
    RIPOSTE_COMPONENT(Sway)
public:
    /// Largest turn either way, degrees.
    float angle = 0.0f;
    /// Largest growth and shrinking, a share of the scene's scale (0.1: ±10 %).
    float grow = 0.0f;
    /// Seconds of game time of one swing; 0 or less holds still.
    float period = 1.0f;
    /// Where in its swing the object starts, in periods (0 … 1).
    float phase = 0.0f;

    void Awake() override;
    void Update() override;

private:
    float restRotation_ = 0.0f;
    engine::Vec2 restScale_{1.0f, 1.0f};
    double elapsed_ = 0.0;  // game seconds since the object woke
};

}  // namespace game
