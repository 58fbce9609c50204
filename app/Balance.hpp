#pragma once
// The designer's balance table: many headless bot fights at once, one world per thread on every
// CPU the process may use (taskset and cgroups narrow that), fight i with seed `seed` + i, then the win rate, how long fights last and how much damage
// each of the swordsman's moves does.
#include <cstdint>
#include <string>

namespace app {

struct BalanceRun {
    std::string content;
    /// Content path of the fight's scene.
    std::string scene = "scenes/battle.json";
    int fights = 100;
    /// Threads to fight on; 0 takes AllowedCpus().
    int threads = 0;
    uint64_t seed = 1;
    /// A fight still going after this many game seconds is a draw (fights take a few minutes).
    double gameSeconds = 600.0;
};

/// CPUs this process may run on (its affinity mask), at least 1.
unsigned AllowedCpus();

/// Runs the fights and prints the table; the exit status (kExitUsage when a fight could not start).
int RunBalance(const BalanceRun& run);

}  // namespace app
