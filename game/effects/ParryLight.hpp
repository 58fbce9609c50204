#pragma once
// ParryLight: whether the parry light is on. Wired to the player's `Data.OnParry`, it follows
// the parry window; ParryGlow on the same object shows it.
#include "engine/core/Component.hpp"

namespace game {

class ParryLight : public engine::Component {
    RIPOSTE_COMPONENT(ParryLight)
public:
    /// The parry light is on.
    bool isEffectActive = false;

    /// Switches the light on or off with the parry window flag.
    void ActivateParryLight(bool isParry);
};

}  // namespace game
