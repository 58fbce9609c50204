#pragma once
// MultiAttack2: the boss's multi-attack light; MultiAttack's rules with its own intensities.
#include "game/skillballs/MultiAttack.hpp"

namespace game {

class MultiAttack2 : public MultiAttack {
    RIPOSTE_COMPONENT(MultiAttack2)
public:
    static constexpr Levels kLevels{0.2f, 0.3f, 0.5f, 0.2f};

    MultiAttack2() : MultiAttack(kLevels) {}
};

}  // namespace game
