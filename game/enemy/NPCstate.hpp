#pragma once
// The boss's states; the controller runs exactly one of them at a time.

namespace game {

enum class NPCstate : int {
    move = 0,    // walk toward or away from the player
    run = 1,     // run toward the player
    combo = 2,   // one of the thirteen combos
    attack = 3,  // a single attack
    evade = 4,   // an evade with a window of invulnerability
    hurt = 5,    // the stagger, or the death reaction
    idle = 6,    // stand and decide
    parry = 7,   // a single guard move
    spell = 8,   // the stone form
};

constexpr int kStateCount = 9;

/// The state's name as the enumeration spells it ("idle", "combo" …); traces and reports use it.
constexpr const char* StateName(NPCstate state) {
    constexpr const char* names[kStateCount] = {"move", "run", "combo", "attack", "evade", "hurt", "idle", "parry", "spell"};
    const int i = static_cast<int>(state);
    return i >= 0 && i < kStateCount ? names[i] : "?";
}

}  // namespace game
