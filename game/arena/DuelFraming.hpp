#pragma once
// DuelFraming: the point the battle camera follows. It stands at the player's height, between
// the player and the opponent, leaning `lead` of the way toward the opponent but never more than
// `maxLead` world units from the player, so both fighters stay in view while they are close and
// the player stays on screen when they are far apart. Placed in LateUpdate, before the camera
// rig reads it in the same frame.
#include "engine/core/Component.hpp"

namespace game {

class DuelFraming : public engine::Component {
    RIPOSTE_COMPONENT(DuelFraming)
public:
    /// The fighter the camera keeps in view. A fighter goes at the end of its death animation;
    /// then its Ref reads null and the point holds or stays on the one left.
    engine::Ref<engine::GameObject> player;
    /// The other fighter; none: the point stays on the player.
    engine::Ref<engine::GameObject> opponent;
    /// Share of the way from the player to the opponent (0 … 1).
    float lead = 0.5f;
    /// Largest horizontal distance from the player, world units.
    float maxLead = 60.0f;

    void LateUpdate() override;
};

}  // namespace game
