#pragma once
// ShadowEffect: one after-image of a fighter, on its own object outside the fighter. `SetUp`
// (wired in the scene, e.g. to a perfect dodge) shows it where the fighter stands, facing the
// same way, and it fades out over `fadeDuration` of game time, then hides itself.
#include "engine/core/Component.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class ShadowEffect : public engine::Component {
    RIPOSTE_COMPONENT(ShadowEffect)
public:
    /// Alpha the after-image shows with when it is switched on.
    static constexpr float kShownAlpha = 0.8f;

    /// Game seconds the after-image takes to fade out.
    float fadeDuration = 0.0f;

    /// Shows the after-image at `player`'s position with `player`'s local scale and fades it.
    void SetUp(engine::Transform* player);

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine FadeOut();
    void SetAlpha(float alpha);

    engine::SpriteRenderer* _renderer = nullptr;
    engine::MaterialPropertyBlock _propBlock;
};

}  // namespace game
