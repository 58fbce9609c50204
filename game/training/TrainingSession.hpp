#pragma once
// TrainingSession: what the training room remembers while the game runs: the options of its
// panel (kept when the room starts over after a fall) and the combo that "practise" on the
// battle's game-over panel asks it to pick. One per world, on an object that survives scene
// loads, found or made by Of().
#include "engine/core/Component.hpp"

namespace engine {
class World;
}

namespace game {

class TrainingSession : public engine::Component {
    RIPOSTE_COMPONENT(TrainingSession)
public:
    /// The combo the next training room picks (an index into the boss's combos); −1: none. The
    /// room takes it once.
    int practiseCombo = -1;

    // The panel's options as the player left them.
    bool panelOpen = false;
    bool hitBoxes = false;
    bool playerInfiniteHealth = false;
    bool bossInfiniteHealth = false;
    int speedIndex = 0;
    int combo = 0;
    int repeatIndex = 0;

    /// The world's session (made on first use).
    static TrainingSession& Of(engine::World& world);
};

}  // namespace game
