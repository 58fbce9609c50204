#pragma once
// The designer's balance table: many headless bot fights at once, one world per thread on every
// CPU the process may use (taskset and cgroups narrow that), fight i with seed `seed` + i, then the
// win rate, how long fights last and how much damage each of the swordsman's moves does — one
// table per bot profile. A sweep plays the same fights (the same seeds) at every value of one
// content field and prints one line per value and profile, so the differences are the field's.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct BalanceRun {
    std::string content;
    /// Content path of the fight's scene.
    std::string scene = "scenes/battle.json";
    int fights = 100;
    /// Threads to fight on; 0 takes engine::AllowedCpus().
    int threads = 0;
    uint64_t seed = 1;
    /// A fight still going after this many game seconds is a draw (fights take a few minutes).
    double gameSeconds = 600.0;
    /// The bot's profiles, one table (or sweep line) each; empty: the bot's default.
    std::vector<std::string> profiles;
    /// A content field (engine::ContentNumber's form) and the values to try; empty: no sweep.
    std::string sweepField;
    std::vector<double> sweepValues;
};

/// Runs the fights and writes the tables to `out`; the exit status (kExitUsage, with the reason on
/// stderr, when a fight could not start or the sweep's field is not a number of the content).
int RunBalance(const BalanceRun& run, std::string& out);

}  // namespace app
