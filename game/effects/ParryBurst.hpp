#pragma once
// ParryBurst: what the player sees of a parry. It watches the ParryLight on its object: when the
// light comes on, a flash swells and fades at the clash and sparks fly out from it; while the
// light stays on (the guard-counter window is open), a warm glow pulses behind the fighter and
// fades away when the window closes. Every time here is real time, so the parry's slow motion
// does not stretch the flash. The flash and the sparks are as bright as the player's flash
// strength ("flashStrength") allows, and absent at 0. The pictures sit under `fx`, an object
// saved inactive so that the fighter's own look effects (translucency, stone), which take the
// sprites active when the fighter is made, leave them alone.
#include "engine/core/Component.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ParryLight;

class ParryBurst : public engine::Component {
    RIPOSTE_COMPONENT(ParryBurst)
public:
    /// The object holding the pictures below; shown only while something is visible.
    engine::GameObject* fx = nullptr;
    /// The soft glow behind the fighter while the window is open.
    engine::SpriteRenderer* glow = nullptr;
    /// The flash at the clash.
    engine::SpriteRenderer* flash = nullptr;
    /// Sparks; each flies out along its own local +x (set by its rotation).
    std::vector<engine::SpriteRenderer*> sparks;
    /// Real seconds of the flash and the sparks' flight.
    float burstDuration = 0.35f;
    /// Scale the flash swells to from half its size.
    float flashScale = 2.0f;
    /// World units a spark flies.
    float sparkDistance = 12.0f;
    /// Alpha of the glow at its brightest.
    float glowAlpha = 0.5f;
    /// Real seconds the glow takes to come up or go out.
    float glowFade = 0.2f;
    /// Real seconds of one pulse of the glow.
    float pulsePeriod = 0.8f;

    /// Flash and sparks now (the light coming on calls it).
    void Burst();

    void Awake() override;
    void LateUpdate() override;

private:
    void SetAlpha(engine::SpriteRenderer& renderer, float alpha);

    ParryLight* light_ = nullptr;
    bool wasOn_ = false;
    float burstTime_ = -1.0f;  // real seconds since the burst; negative: none showing
    float glowLevel_ = 0.0f;   // 0 … 1
    float pulseTime_ = 0.0f;
    engine::MaterialPropertyBlock block_;
    std::vector<engine::Vec2> sparkHomes_;
};

}  // namespace game
