#pragma once
// ComboSet: the boss's thirteen combos, each a fixed list of step codes (see EnemyComboState for
// what each code does).
#include <vector>

namespace game {

class ComboSet {
public:
    std::vector<int> combo0{13};          // "evadeFront"
    std::vector<int> combo1{1};           // "slash"
    std::vector<int> combo2{7, 10};       // "standGuard1", "standGuard2"
    std::vector<int> combo3{2, 9};        // "stand", "slashGuard2"
    std::vector<int> combo4{3, 8};        // "jab", "jabGuard2"
    std::vector<int> combo5{6, 7, 8};     // "slashGuard1", "standGuard1", "jabGuard2"
    std::vector<int> combo6{13, 6, 9};    // "evadeFront", "slashGuard1", "slashGuard2"
    std::vector<int> combo7{7, 4};        // "standGuard1", "heavyAttack2"
    std::vector<int> combo8{12, 9};       // "appel", "slashGuard2"
    std::vector<int> combo9{14, 10, 8};   // "evadeBack", "standGuard2", "jabGuard2"
    std::vector<int> combo10{5, 11};      // "solidStone", "normalSlash"
    std::vector<int> combo11{5, 15};      // "solidStone", "heavyAttack3"
    std::vector<int> combo12{12, 8, 10};  // "appel", "jabGuard2", "standGuard2"
};

}  // namespace game
