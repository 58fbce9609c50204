#pragma once
// The designer's balance table: many headless bot fights at once, one world per thread on every
// core, fight i with seed `seed` + i, then the win rate, how long fights last and how much damage
// each of the swordsman's moves does.
#include <cstdint>
#include <string>

namespace app {

struct BalanceRun {
    std::string content;
    /// Content path of the fight's scene.
    std::string scene = "scenes/battle.json";
    int fights = 100;
    uint64_t seed = 1;
    /// A fight still going after this many game seconds is a draw (fights take a few minutes).
    double gameSeconds = 600.0;
};

/// Runs the fights and prints the table; the exit status (kExitUsage when a fight could not start).
int RunBalance(const BalanceRun& run);

}  // namespace app
