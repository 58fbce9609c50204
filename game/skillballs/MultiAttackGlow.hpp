#pragma once
// MultiAttackGlow: shows a fighter's multi-attack light as a glow around the fighter. It sits on
// a child of the fighter that carries the glow's sprites (soft rings drawn behind the body) and
// makes them as strong as the light: at the light's `fullIntensity` the sprites show their own
// colours at full size, at 0 they are gone. The glow eases toward the light over `fadeTime`
// seconds of real time, so it flares and dies away rather than blinking.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

class MultiAttack;

class MultiAttackGlow : public engine::Component {
    RIPOSTE_COMPONENT(MultiAttackGlow)
public:
    /// The light shown (a MultiAttack or MultiAttack2 of the fighter).
    MultiAttack* light = nullptr;
    /// The light's intensity at which the glow is at its strongest.
    float fullIntensity = 1.0f;
    /// Size of the faintest glow against the full one.
    float restScale = 0.6f;
    /// Real seconds the glow takes to follow a change of the light (0: at once).
    float fadeTime = 0.12f;

    /// How strong the glow is now, 0 … 1.
    float strength() const { return strength_; }

    void Awake() override;
    void LateUpdate() override;

private:
    struct Layer {
        engine::SpriteRenderer* renderer;
        float alpha;  // the sprite's own alpha at full strength
    };
    std::vector<Layer> layers_;
    engine::Vec2 fullScale_{1.0f, 1.0f};
    float strength_ = 0.0f;
};

}  // namespace game
