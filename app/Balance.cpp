#include "app/Balance.hpp"

#include "app/CommandLine.hpp"

#include "engine/core/Log.hpp"
#include "game/bot/BotFight.hpp"
#include "game/combat/Moves.hpp"

#include <fmt/format.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace app {

namespace {

struct MoveTotals {
    long uses = 0;
    long damage = 0;
};

std::string MoveName(int code) {
    const std::string_view name = game::MoveName(code);
    return name.empty() ? fmt::format("move {}", code) : std::string(name);
}

double Quantile(std::vector<double> sorted, double q) {
    if (sorted.empty()) return 0.0;
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5));
    return sorted[i];
}

void PrintTable(const BalanceRun& run, const std::vector<game::FightReport>& reports, unsigned threads, double wallSeconds) {
    using Outcome = game::FightReport::Outcome;
    const auto count = [&](Outcome o) {
        return std::count_if(reports.begin(), reports.end(), [&](const game::FightReport& r) { return r.outcome == o; });
    };
    const double n = static_cast<double>(reports.size());
    std::printf("%zu fights from seed %llu on %u threads in %.1f s\n", reports.size(),
                static_cast<unsigned long long>(run.seed), threads, wallSeconds);
    std::printf("player wins %ld (%.0f %%), boss wins %ld (%.0f %%), time up %ld (%.0f %%)\n", static_cast<long>(count(Outcome::Player)),
                100.0 * count(Outcome::Player) / n, static_cast<long>(count(Outcome::Boss)), 100.0 * count(Outcome::Boss) / n,
                static_cast<long>(count(Outcome::Time)), 100.0 * count(Outcome::Time) / n);

    double playerHealth = 0.0, bossHealth = 0.0;
    for (const auto& r : reports) {
        playerHealth += r.player.maxHealth > 0.0f ? r.player.health / r.player.maxHealth : 0.0f;
        bossHealth += r.boss.maxHealth > 0.0f ? r.boss.health / r.boss.maxHealth : 0.0f;
    }
    std::printf("health left on average: player %.0f %%, boss %.0f %%\n", 100.0 * playerHealth / n, 100.0 * bossHealth / n);

    std::vector<double> lengths;
    for (const auto& r : reports) lengths.push_back(r.gameSeconds);
    std::sort(lengths.begin(), lengths.end());
    std::printf("fight length, game seconds: min %.1f, quartiles %.1f / %.1f / %.1f, max %.1f\n", lengths.front(),
                Quantile(lengths, 0.25), Quantile(lengths, 0.5), Quantile(lengths, 0.75), lengths.back());
    // Fifteen-second bins, one mark per fight.
    constexpr double kBin = 15.0;
    std::map<int, int> bins;
    // A fight stopped at the time limit counts in the bin that ends there.
    for (double s : lengths) ++bins[static_cast<int>(std::min(s, run.gameSeconds - 1e-6) / kBin)];
    for (const auto& [bin, fights] : bins)
        std::printf("  %5.0f–%-5.0f %4d %s\n", bin * kBin, (bin + 1) * kBin, fights, std::string(static_cast<size_t>(fights), '#').c_str());

    std::map<int, MoveTotals> moves;
    for (const auto& r : reports) {
        for (const auto& [code, uses] : r.player.moves) moves[code].uses += uses;
        for (const auto& [code, damage] : r.player.damageByMove) moves[code].damage += damage;
    }
    std::printf("%-12s %8s %8s %10s\n", "move", "uses", "damage", "per use");
    for (const auto& [code, t] : moves) {
        if (t.uses == 0) continue;
        std::printf("%-12s %8ld %8ld %10.1f\n", MoveName(code).c_str(), t.uses, t.damage,
                    static_cast<double>(t.damage) / static_cast<double>(t.uses));
    }
}

}  // namespace

unsigned AllowedCpus() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

int RunBalance(const BalanceRun& run) {
    // Each fight runs in a world of its own on one thread: the clock and the trace belong to
    // the thread, the content registries are only read once the program runs.
    engine::Log::SetConsole(false);
    const unsigned wanted = run.threads > 0 ? static_cast<unsigned>(run.threads) : AllowedCpus();
    const unsigned threads = std::max(1u, std::min(wanted, static_cast<unsigned>(run.fights)));
    std::vector<game::FightReport> reports(static_cast<size_t>(run.fights));
    std::atomic<int> next{0};
    std::mutex errorMutex;
    std::vector<engine::LoadError> errors;
    const auto started = std::chrono::steady_clock::now();
    auto worker = [&] {
        for (int i = next++; i < run.fights; i = next++) {
            game::BotFightSetup setup;
            setup.content = run.content;
            setup.scene = run.scene;
            setup.seed = run.seed + static_cast<uint64_t>(i);
            setup.gameSeconds = run.gameSeconds;
            std::vector<engine::LoadError> fightErrors;
            if (!game::RunBotFight(setup, reports[static_cast<size_t>(i)], fightErrors)) {
                std::lock_guard lock(errorMutex);
                errors.insert(errors.end(), fightErrors.begin(), fightErrors.end());
                next = run.fights;  // the same content fails every fight: stop
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    if (!errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
        return kExitUsage;  // the content is at fault
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    PrintTable(run, reports, threads, wall.count());
    return kExitOk;
}

}  // namespace app
