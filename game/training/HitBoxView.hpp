#pragma once
// HitBoxView: the training room's "show hit boxes". While enabled it outlines, every frame, the
// colliders of the fighters that take part in a blow, each kind in its own colour and line
// style: hit boxes, hurt boxes, parry boxes, stone shells and the perfect-dodge trigger. A
// collider switched on (enabled, its object active) is drawn at full strength, so a hit box lights up for
// exactly the frames it can strike (switched off, it shows faintly at `inactiveAlpha`). Drawn over the world and under the interface.
#include "engine/core/Component.hpp"
#include "engine/render/LineStyle.hpp"
#include "game/training/BoxKind.hpp"

#include <cstdint>
#include <vector>

namespace engine {
class Collider2D;
}

namespace game {

class Fighter;

class HitBoxView : public engine::Component {
    RIPOSTE_COMPONENT(HitBoxView)
public:
    /// The fighters' root objects (the swordsman, the boss).
    std::vector<engine::GameObject*> fighters;
    engine::LineStyle hitBox;
    engine::LineStyle hurtBox;
    engine::LineStyle parryBox;
    engine::LineStyle stoneShell;
    engine::LineStyle dodgeTrigger;
    /// Colliders switched off are drawn in their style at this share of its alpha (0: not drawn),
    /// so a hit box is seen where it waits and lights up while it can strike.
    float inactiveAlpha = 0.0f;

    /// The style of a kind (null for none).
    const engine::LineStyle* StyleOf(BoxKind kind) const;

    void LateUpdate() override;

private:
    struct Watched {
        engine::Collider2D* collider;
        BoxKind kind;
    };
    struct FighterColliders {
        const engine::GameObject* root = nullptr;
        uint64_t version = ~uint64_t{0};
        std::vector<Watched> colliders;
    };
    // Each fighter's colliders of a kind, remade only when its tree changes.
    const std::vector<Watched>& CollidersOf(size_t index);

    std::vector<FighterColliders> cache_;
};

}  // namespace game
