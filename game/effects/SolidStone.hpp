#pragma once
// SolidStone: the look of a fighter turned to stone. `StartChange` (wired to the stone form's
// clip or a scene event) asks for it; every frame with the request set starts one more run, and
// each run blackens all of the fighter's sprites and waits 0.9 s of game time; the first to end
// stops them all and shows the sprites unchanged again. Acts on every sprite renderer at and
// below its object that was active when it was made.
#include "engine/core/Component.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

class SolidStone : public engine::Component {
    RIPOSTE_COMPONENT(SolidStone)
public:
    /// Game seconds the fighter stays black.
    static constexpr float kStoneTime = 0.9f;
    /// Real seconds the restore lasts before the component is idle again.
    static constexpr float kRestoreTime = 0.1f;

    /// The fighter's sprite renderers active at creation, and one override block for each.
    std::vector<engine::SpriteRenderer*> characterRenderers;
    std::vector<engine::MaterialPropertyBlock> propBlocks;
    /// The request flag of the stone look.
    bool changeColor = false;

    /// Asks for the stone look (sets `changeColor`).
    void StartChange();
    /// Clears the request, stops every run and shows the sprites unchanged.
    void EndChange();
    /// Shows renderer `index` in grey `color` (0 black, 1 the sprite unchanged), opaque.
    void SetRendererColor(engine::SpriteRenderer& renderer, float color, int index);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine StartChangeColor();
    engine::Routine EndChangeColor();
    void SetAllColors(float color);
};

}  // namespace game
