#pragma once
// WuKong2: the boss of the duel, a staff fighter. Its creation step makes the controller's nine
// states; its combos are lists of combo steps (game/combat/Moves.hpp), set in
// content/templates/boss.json.
#include "game/combat/Moves.hpp"
#include "game/enemy/Enemy.hpp"

#include <vector>

namespace game {

class WuKong2 : public Enemy {
    RIPOSTE_COMPONENT(WuKong2)
public:
    using Combo = std::vector<ComboStep>;
    /// The combos the combo state draws from; the first comes twice as often as any other.
    std::vector<Combo> combos{
        {ComboStep::evadeFront},
        {ComboStep::slash},
        {ComboStep::standGuard1, ComboStep::standGuard2},
        {ComboStep::stand, ComboStep::slashGuard2},
        {ComboStep::jab, ComboStep::jabGuard2},
        {ComboStep::slashGuard1, ComboStep::standGuard1, ComboStep::jabGuard2},
        {ComboStep::evadeFront, ComboStep::slashGuard1, ComboStep::slashGuard2},
        {ComboStep::standGuard1, ComboStep::heavyAttack2},
        {ComboStep::appel, ComboStep::slashGuard2},
        {ComboStep::evadeBack, ComboStep::standGuard2, ComboStep::jabGuard2},
        {ComboStep::solidStone, ComboStep::normalSlash},
        {ComboStep::solidStone, ComboStep::heavyAttack3},
        {ComboStep::appel, ComboStep::jabGuard2, ComboStep::standGuard2},
    };

    /// The steps of combo `index`; the first combo for an index out of the list (the draw's extra
    /// value), nothing when there are no combos.
    const Combo& ComboAt(int index) const;

    /// The combo the combo state plays on its next entry instead of drawing one; −1: a draw.
    /// Taken once (the training room's picker sets it through PlayCombo).
    int nextCombo = -1;
    /// Plays combo `index` (into `combos`) from its first step, whatever runs now; an index out
    /// of the list does nothing.
    void PlayCombo(int index);
    /// The index of the combo running now, −1 when the boss is not in its combo state.
    int RunningCombo() const;

    void Awake() override;
};

}  // namespace game
