#pragma once
// ParallaxLayer: a piece of scenery that follows the camera by a share of its movement, so far
// things (sky, mountains) drift slowly past while the floor moves at full speed. The layer stands
// where the scene put it while the camera is at `anchor`; for every unit the camera moves from
// there, the layer moves `factor` units along with it (1: fixed on screen like the sky, 0: fixed
// in the world like the floor, negative: foreground that passes faster than the floor).
// The ParallaxSystem places the layers after the camera has moved, so they never lag a frame.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

class ParallaxLayer : public engine::Component {
    RIPOSTE_COMPONENT(ParallaxLayer)
public:
    /// Share of the camera's movement the layer follows, per axis.
    engine::Vec2 factor{0.0f, 0.0f};
    /// Camera position (world units) at which the layer stands where the scene placed it.
    engine::Vec2 anchor{0.0f, 0.0f};

    /// Moves the layer for a camera centred at `cameraPosition` (world units).
    void Follow(engine::Vec2 cameraPosition);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vec2 placed_;  // the local position the scene gave
};

}  // namespace game
