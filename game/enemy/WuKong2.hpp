#pragma once
// WuKong2: the boss of the duel, a staff fighter. Its creation step makes the controller's nine
// states and its table of combos.
#include "game/enemy/ComboSet.hpp"
#include "game/enemy/Enemy.hpp"

#include <vector>

namespace game {

class WuKong2 : public Enemy {
    RIPOSTE_COMPONENT(WuKong2)
public:
    /// The steps of combo `index` (1 … 12); combo0 for any other index. The table's own list.
    const std::vector<int>& SkillIndex(int index) const;

    void Awake() override;

private:
    ComboSet comboSet;
};

}  // namespace game
