#pragma once
// BodySpacing: keeps the two fighters' bodies from standing inside each other. Their solid bodies
// never collide (a roll or a dash passes through the other fighter), so up close the pictures
// would overlap and it is hard to see who hits whom. Each physics step in which the two stand
// closer than `minGap` (between their centres, along x, at about the same height), both are
// moved apart by `share` of what is missing, half each: a soft push, felt over a few steps. It
// lets go while either is evading, dashing, frozen or down, and while one is above the other
// (a jump over the boss).
#include "engine/core/CachedComponent.hpp"
#include "engine/core/Component.hpp"

namespace game {

class Fighter;

class BodySpacing : public engine::Component {
    RIPOSTE_COMPONENT(BodySpacing)
public:
    /// World units wanted between the two centres.
    float minGap = 16.0f;
    /// Part of the missing gap made up in one physics step.
    float share = 0.25f;
    /// Heights (world units) at which the two count as side by side.
    float sameHeight = 14.0f;

    void Awake() override;
    void FixedUpdate() override;

private:
    Fighter* self_ = nullptr;
    engine::CachedComponent<Fighter> other_;  // the target's
};

}  // namespace game
