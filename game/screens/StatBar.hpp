#pragma once
// StatBar: a fighter's health bar. The main bar shows the health fraction at once; the delayed
// bar behind it falls after it at one whole bar per second of game time, so a hit shows how much
// it took (and the fall stops while the game is paused). A heal raises only the main bar.
#include "engine/core/Component.hpp"

namespace engine {
class Image;
}

namespace game {

class StatBar : public engine::Component {
public:
    engine::Image* healthImage = nullptr;       // filled image: the health fraction, 0 to 1
    engine::Image* healthDelayImage = nullptr;  // filled image drawn with it, trailing it downwards

    /// Sets the main bar's fill to `percentage` (a fraction 0 to 1).
    void OnHealthChange(float percentage);
    /// Lowers the delayed bar by this frame's game time while it is above the main bar.
    void Update() override;
};

/// The player's bar.
class PlayerStatBar : public StatBar {
    RIPOSTE_COMPONENT(PlayerStatBar)
};

/// The boss's bar.
class EnemyStatBar : public StatBar {
    RIPOSTE_COMPONENT(EnemyStatBar)
};

}  // namespace game
