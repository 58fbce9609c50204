#pragma once
// AlphaController: the translucency a parry gives a fighter. `Data.Parry` sets `canFade`; from
// then on every frame starts one more fade-out run until the first run has faded the sprites to
// `minAlpha` (game time) and held them for a moment (real time); that run ends them all and the
// sprites come back from 0.3 to opaque over `RestoreFadeDuration` of real time, so the restore
// finishes on time in slow motion and in a pause. It sits on the fighter's root beside its
// `Data` and acts on every sprite renderer of the fighter that was active when it was made.
#include "engine/core/Component.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "game/combat/FighterRoles.hpp"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

class AlphaController : public engine::Component, public FighterFade {
    RIPOSTE_COMPONENT(AlphaController)
public:
    /// Real seconds the faded sprites hold before the restore.
    static constexpr float kHoldTime = 0.4f;
    /// Alpha the restore starts from, whatever `minAlpha` is.
    static constexpr float kRestoreFrom = 0.3f;

    /// Game seconds of the fade-out (slow motion stretches it).
    float fadeDuration = 0.0f;
    /// Real seconds of the fade back in.
    float RestoreFadeDuration = 0.0f;
    /// Alpha reached at the end of the fade-out.
    float minAlpha = 0.0f;
    /// The request flag: while set, every frame starts one more fade-out run.
    bool canFade = false;
    /// The fighter's sprite renderers active at creation, and one override block for each.
    std::vector<engine::SpriteRenderer*> characterRenderers;
    std::vector<engine::MaterialPropertyBlock> propBlocks;

    /// Asks for a fade (sets `canFade`).
    void StartFade() override;
    /// Clears the request, stops every run and starts the restore (also when nothing was faded).
    void EndFade();
    /// Shows renderer `index` at `alpha`, keeping the sprite's own colour.
    void SetRendererAlpha(engine::SpriteRenderer& renderer, float alpha, int index);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine StartFadeAlpha();
    engine::Routine EndFadeAlpha();
    // Runs overlap and each moves from the sprite's alpha toward `minAlpha`; the sprites show the
    // furthest step any run has reached, so the fighter fades steadily however many are going.
    void ShowFadeStep(float t);

    float shownStep_ = 0.0f;  // 0 … 1, back to 0 when the fade ends
};

}  // namespace game
