#pragma once
// VignetteOverlay: draws LowHealthVignette's state as a darkened screen edge. It sits on a
// full-screen image of a canvas that draws under the HUD, and gives that image a picture of its
// own — a square-edged darkening, or a round one when `rounded` is set — in `color`, as opaque
// as `strength` × the vignette's intensity × the player's flash strength ("flashStrength"). With
// that at 0 the image is switched off.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class LowHealthVignette;

class VignetteOverlay : public engine::Component {
    RIPOSTE_COMPONENT(VignetteOverlay)
public:
    /// The state drawn.
    LowHealthVignette* vignette = nullptr;
    /// Colour of the darkening (its alpha is replaced).
    engine::Color color = engine::Color::Black();
    /// Opacity of the edge per unit of intensity (0.3 × 2.5: the edge three quarters dark).
    float strength = 2.5f;

    /// The two pictures: darkness 0 … 1 in the alpha, from the middle of the screen to its edge.
    static const engine::Sprite& SquareEdge();
    static const engine::Sprite& RoundEdge();

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Image* image_ = nullptr;
};

}  // namespace game
