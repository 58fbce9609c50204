/*
 * Plays many bot fights in parallel and turns their reports into text. RunBalance checks the
 * sweep's fields against the content, then worker threads claim fight numbers from one atomic
 * counter and write each report to its own slot of a presized vector. A slot's number alone tells
 * its content value, profile and seed, so the printing code can cut the vector back into tables by
 * position. After the join, PrintTable handles a plain run and PrintSweep a sweep. Results are
 * appended to `out`, while errors go to stderr.
 */
#include "app/Balance.hpp"

#include "app/CommandLine.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/Cpus.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/bot/BotFight.hpp"
#include "game/combat/Moves.hpp"

#include <fmt/format.h>
#include <fmt/printf.h>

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

// Sums over all fights of one table, for one move code of the player.
struct MoveTotals {
    long uses = 0;
    long damage = 0;
};

// A code the game has no name for still gets a readable row, such as "move 7".
std::string MoveName(int code) {
    const std::string_view name = game::MoveName(code);
    return name.empty() ? fmt::format("move {}", code) : std::string(name);
}

// Takes the element nearest to q of the way through, without interpolating. `sorted` must already
// be ascending. With 100 values, q 0.25 gives 0.25 * 99 + 0.5 = 25.25, so index 25.
double Quantile(std::vector<double> sorted, double q) {
    if (sorted.empty()) return 0.0;
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5));
    return sorted[i];
}

/// Real seconds from the countdown's release to the first death; the game time of a fight that
/// had none (no countdown, or time up).
double FightLength(const game::FightReport& r) { return r.fightSeconds >= 0.0 ? r.fightSeconds : r.gameSeconds; }

// Shares here run from 0 to 1; the printing code multiplies them by 100.
struct Summary {
    double playerWins = 0, bossWins = 0, timeUps = 0;  // shares of the fights
    double medianLength = 0;                            // FightLength, seconds
    double playerHealth = 0, bossHealth = 0;            // health left, share of the maximum, on average
};

// Each fight adds its part divided by n, so the sums end up as shares and averages. An empty list
// skips the loop, divides nothing and leaves every field 0.
Summary Summarise(const std::vector<game::FightReport>& reports) {
    using Outcome = game::FightReport::Outcome;
    Summary s;
    const double n = static_cast<double>(reports.size());
    std::vector<double> lengths;
    for (const auto& r : reports) {
        s.playerWins += r.outcome == Outcome::Player ? 1.0 / n : 0.0;
        s.bossWins += r.outcome == Outcome::Boss ? 1.0 / n : 0.0;
        s.timeUps += r.outcome == Outcome::Time ? 1.0 / n : 0.0;
        // A fighter whose maximum is 0 counts as having no health left, which keeps a NaN out of
        // the average.
        s.playerHealth += (r.player.maxHealth > 0.0f ? r.player.health / r.player.maxHealth : 0.0f) / n;
        s.bossHealth += (r.boss.maxHealth > 0.0f ? r.boss.health / r.boss.maxHealth : 0.0f) / n;
        lengths.push_back(FightLength(r));
    }
    // Quantile reads by position, so the order has to be set first.
    std::sort(lengths.begin(), lengths.end());
    s.medianLength = Quantile(lengths, 0.5);
    return s;
}

// Needs at least one report: front() and back() below have no meaning on an empty list, and the
// percentages divide by n.
void PrintTable(const BalanceRun& run, const std::vector<game::FightReport>& reports, std::string& out) {
    using Outcome = game::FightReport::Outcome;
    const auto count = [&](Outcome o) {
        return std::count_if(reports.begin(), reports.end(), [&](const game::FightReport& r) { return r.outcome == o; });
    };
    const double n = static_cast<double>(reports.size());
    const Summary s = Summarise(reports);
    out += fmt::sprintf("player wins %ld (%.0f %%), boss wins %ld (%.0f %%), time up %ld (%.0f %%)\n", static_cast<long>(count(Outcome::Player)),
                100.0 * count(Outcome::Player) / n, static_cast<long>(count(Outcome::Boss)), 100.0 * count(Outcome::Boss) / n,
                static_cast<long>(count(Outcome::Time)), 100.0 * count(Outcome::Time) / n);
    out += fmt::sprintf("health left on average: player %.0f %%, boss %.0f %%\n", 100.0 * s.playerHealth, 100.0 * s.bossHealth);

    std::vector<double> lengths;
    for (const auto& r : reports) lengths.push_back(FightLength(r));
    std::sort(lengths.begin(), lengths.end());
    out += fmt::sprintf("fight length, seconds from the release to the first death: min %.1f, quartiles %.1f / %.1f / %.1f, max %.1f\n",
                lengths.front(), Quantile(lengths, 0.25), Quantile(lengths, 0.5), Quantile(lengths, 0.75), lengths.back());
    // Fifteen-second bins, one mark per fight.
    constexpr double kBin = 15.0;
    // The ordered map prints the bins by rising time; a bin without fights gets no line. At a
    // limit of 600 s, a fight of 600 s is cut to just below it and lands in bin 39, printed as
    // 585–600.
    std::map<int, int> bins;
    // A fight stopped at the time limit counts in the bin that ends there.
    for (double s : lengths) ++bins[static_cast<int>(std::min(s, run.gameSeconds - 1e-6) / kBin)];
    for (const auto& [bin, fights] : bins)
        out += fmt::sprintf("  %5.0f–%-5.0f %4d %s\n", bin * kBin, (bin + 1) * kBin, fights, std::string(static_cast<size_t>(fights), '#').c_str());

    // Uses and damage come from two separate maps of the report, so they are joined here by move
    // code.
    std::map<int, MoveTotals> moves;
    for (const auto& r : reports) {
        for (const auto& [code, uses] : r.player.moves) moves[code].uses += uses;
        for (const auto& [code, damage] : r.player.damageByMove) moves[code].damage += damage;
    }
    out += fmt::sprintf("%-12s %8s %8s %10s\n", "move", "uses", "damage", "per use");
    for (const auto& [code, t] : moves) {
        // Also keeps the per-use division below from dividing by 0.
        if (t.uses == 0) continue;
        out += fmt::sprintf("%-12s %8ld %8ld %10.1f\n", MoveName(code).c_str(), t.uses, t.damage,
                    static_cast<double>(t.damage) / static_cast<double>(t.uses));
    }
}

// One line per value and profile: who won how often, the median length and the health left.
template <class SummaryOf, class NameOf>
void PrintSweep(const std::string& field, const std::vector<double>& values, size_t profiles, SummaryOf summaryOf, NameOf nameOf,
                std::string& out) {
    out += fmt::sprintf("sweep %s\n", field.c_str());
    out += fmt::sprintf("%10s  %-10s %7s %7s %7s %9s %10s %8s\n", "value", "bot", "player", "boss", "time up", "median s", "player hp",
                "boss hp");
    for (size_t v = 0; v < values.size(); ++v)
        for (size_t p = 0; p < profiles; ++p) {
            // Must match how the worker in RunBalance takes a table number apart. With 3 profiles,
            // value 2 and profile 1 make table 7, and 7 / 3 = 2, 7 % 3 = 1 lead back.
            const size_t table = v * profiles + p;
            const Summary s = summaryOf(table);
            out += fmt::sprintf("%10g  %-10s %6.0f%% %6.0f%% %6.0f%% %9.1f %9.0f%% %7.0f%%\n", values[v], nameOf(table).c_str(), 100.0 * s.playerWins,
                        100.0 * s.bossWins, 100.0 * s.timeUps, s.medianLength, 100.0 * s.playerHealth, 100.0 * s.bossHealth);
        }
}

}  // namespace

int RunBalance(const BalanceRun& run, std::string& out) {
    // Each fight runs in a world of its own on one thread: the clock and the trace belong to
    // the thread, the content registries are only read once the program runs.
    engine::Log::SetConsole(false);
    // An empty name stands for the bot's default, so there is at least one table to play.
    const std::vector<std::string> profiles = run.profiles.empty() ? std::vector<std::string>{std::string()} : run.profiles;
    const bool sweeping = !run.sweepField.empty();
    // Without a sweep the single 0.0 only makes the table count come out right; `fields` stays
    // empty, so it is never written into the content.
    const std::vector<double> values = sweeping ? run.sweepValues : std::vector<double>{0.0};
    // The fields a sweep sets, each to the same value ("…/maxHealth,…/currentHealth"); each must
    // be a number of the content before a single fight is spent on it.
    std::vector<engine::ContentNumber> fields;
    if (sweeping) {
        // A throwaway world to try the fields on; it ends with this block, before the fights make
        // theirs.
        engine::World probe(run.seed);
        probe.GetSubsystem<engine::Assets>().SetContentRoot(run.content);
        // Splits at commas. For "a,b" the pieces start at 0 and 2; the last find gives npos, which
        // min cuts to the size 3, and begin = 4 then ends the loop. The <= lets a trailing comma
        // yield an empty piece, which goes to Parse like the others.
        for (size_t begin = 0; begin <= run.sweepField.size();) {
            const size_t end = std::min(run.sweepField.find(',', begin), run.sweepField.size());
            engine::ContentNumber field;
            std::string why;
            std::vector<engine::LoadError> errors;
            if (!engine::ContentNumber::Parse(run.sweepField.substr(begin, end - begin), field, why)) {
                std::fprintf(stderr, "--sweep: %s\n", why.c_str());
                return kExitUsage;
            }
            if (!probe.GetSubsystem<engine::Assets>().SetNumber(field, errors)) {
                for (const auto& e : errors) std::fprintf(stderr, "--sweep: %s\n", e.ToString().c_str());
                return kExitUsage;
            }
            fields.push_back(field);
            begin = end + 1;
        }
    }

    // One list of every fight of every value and profile, shared out over the threads.
    const size_t perTable = static_cast<size_t>(run.fights);
    const size_t tables = values.size() * profiles.size();
    const size_t total = tables * perTable;
    const unsigned wanted = run.threads > 0 ? static_cast<unsigned>(run.threads) : engine::AllowedCpus();
    // No more threads than fights, and at least one.
    const unsigned threads = static_cast<unsigned>(std::max<size_t>(1, std::min<size_t>(wanted, total)));
    // Sized once and never grown while the workers run, so each can write its own element without
    // a lock.
    std::vector<game::FightReport> reports(total);
    std::atomic<size_t> next{0};
    std::mutex errorMutex;
    std::vector<engine::LoadError> errors;
    const auto started = std::chrono::steady_clock::now();
    auto worker = [&] {
        // The atomic increment hands every index to exactly one worker, and a thread with short
        // fights simply takes more of them.
        for (size_t i = next++; i < total; i = next++) {
            // With 2 profiles and 100 fights a table, index 250 is fight 50 of table 2: profile 2
            // % 2 = 0, value 2 / 2 = 1, seed run.seed + 50.
            const size_t table = i / perTable, fight = i % perTable;
            game::BotFightSetup setup;
            setup.content = run.content;
            setup.scene = run.scene;
            setup.seed = run.seed + fight;  // the same seeds at every value and for every profile
            setup.gameSeconds = run.gameSeconds;
            setup.profile = profiles[table % profiles.size()];
            // Copied by value on purpose: `fields` is shared by all workers, and only the copy
            // gets this table's value.
            for (engine::ContentNumber number : fields) {
                number.value = values[table / profiles.size()];
                setup.numbers.push_back(number);
            }
            std::vector<engine::LoadError> fightErrors;
            if (!game::RunBotFight(setup, reports[i], fightErrors)) {
                // Only the shared error list needs the lock. Setting `next` to the total makes
                // later claims fall out of the loop, while fights already running on other threads
                // finish first.
                std::lock_guard lock(errorMutex);
                errors.insert(errors.end(), fightErrors.begin(), fightErrors.end());
                next = total;  // the same content fails every fight: stop
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    // From here on the reports and errors are read without a lock, which is only right once every
    // worker has ended.
    for (auto& t : pool) t.join();
    if (!errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
        return kExitUsage;  // the content is at fault
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    auto tableOf = [&](size_t table) {
        return std::vector<game::FightReport>(reports.begin() + static_cast<long>(table * perTable),
                                              reports.begin() + static_cast<long>((table + 1) * perTable));
    };
    // Takes the name from the table's first report, since all fights of a table share one profile.
    auto profileName = [&](size_t table) {
        const std::string& played = reports[table * perTable].profile;
        return played.empty() ? std::string("default") : played;
    };
    out += fmt::sprintf("%zu fights (%d a table) from seed %llu on %u threads in %.1f s\n", total, run.fights,
                static_cast<unsigned long long>(run.seed), threads, wall.count());
    if (!sweeping) {
        for (size_t table = 0; table < tables; ++table) {
            out += fmt::sprintf("%sbot %s\n", table > 0 ? "\n" : "", profileName(table).c_str());
            PrintTable(run, tableOf(table), out);
        }
        return kExitOk;
    }
    PrintSweep(run.sweepField, values, profiles.size(), [&](size_t table) { return Summarise(tableOf(table)); }, profileName, out);
    return kExitOk;
}

}  // namespace app
