/*
 * Turns argv into Options and a verdict on whether to run. While CLI11 parses, the validators test
 * each value by itself and the needs and excludes links test pairs of options. Rules that depend
 * on more than a pair are then checked by hand, and the sweep's text is taken apart last. CLI11
 * writes straight into the caller's Options, so a refused command line can leave them changed;
 * `run` turns true only after every check has passed.
 */
#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace app {

namespace {

// A finite decimal number from `lo` (or above it, when `above`) to `hi`. The bounds print short
// ("86400", not "86400.000000").
CLI::Validator Number(double lo, double hi, bool above = false) {
    // Built once and used both in the help text and in the error message, so the two agree.
    const std::string range = above ? fmt::format("above {}, at most {}", lo, hi) : fmt::format("from {} to {}", lo, hi);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            // Stays null when strtod is not called, so the end-of-text comparison below refuses
            // that input.
            char* stop = nullptr;
            // strtod would skip leading blanks, so they are refused first. The cast is needed
            // because isspace is undefined for negative char values.
            const double value = text.empty() || std::isspace(static_cast<unsigned char>(text[0])) ? NAN : std::strtod(text.c_str(), &stop);
            // The whole text must be consumed, so "12abc" fails, and isfinite refuses "inf" and
            // "nan", which strtod accepts. With `above`, a range of 0 to 86400 takes 86400 but not
            // 0.
            if (stop != text.c_str() + text.size() || !std::isfinite(value) || value < lo || value > hi || (above && value == lo))
                return fmt::format("expected a number {}, got \"{}\"", range, text);
            return {};
        },
        "NUMBER " + range);
}

// A whole number in digits only (no sign, no exponent) from `lo` to `hi`.
CLI::Validator WholeNumber(uint64_t lo, uint64_t hi) {
    const std::string range = fmt::format("from {} to {}", lo, hi);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            // For an unsigned type from_chars takes neither sign nor blanks, and it reports a
            // number too large for 64 bits instead of wrapping. "1e3" stops at the "e", short of
            // the end, and is refused.
            auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error != std::errc() || stop != end || value < lo || value > hi)
                return fmt::format("expected a whole number {}, got \"{}\"", range, text);
            return {};
        },
        "INTEGER " + range);
}

// Tests for emptiness only, because some of these paths name files still to be written.
const CLI::Validator kPath(
    [](std::string& text) -> std::string { return text.empty() ? "expected a path, got an empty one" : std::string(); }, "PATH");

// The error_code overload returns false where the other would throw, so a path that cannot be
// examined reads as "no folder".
const CLI::Validator kFolder(
    [](std::string& text) -> std::string {
        std::error_code ec;
        if (text.empty()) return "expected a folder, got an empty path";
        return std::filesystem::is_directory(text, ec) ? std::string() : fmt::format("no folder \"{}\"", text);
    },
    "FOLDER");

// A bot profile's name: letters, digits, "-" and "_" (it names a file in content/bot).
const CLI::Validator kProfileName(
    [](std::string& text) -> std::string {
        // Neither a dot nor a slash passes, so the name stays a single plain path component.
        const bool ok = !text.empty() && text.size() <= 64 && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") == std::string::npos;
        return ok ? std::string() : fmt::format("expected a bot profile's name (letters, digits, - and _), got \"{}\"", text);
    },
    "PROFILE");

/// Most values one sweep may try.
constexpr size_t kMaxSweepValues = 1000;

// "FIELD=FROM:TO:STEP" into the field and its values FROM, FROM + STEP, … up to TO; the reason
// when it is not one.
std::string ParseSweep(const std::string& text, std::string& field, std::vector<double>& values) {
    // Splits at the last "=", so the field part may hold one itself; an "=" at position 0 means
    // there is no field.
    const size_t eq = text.rfind('=');
    if (eq == std::string::npos || eq == 0) return fmt::format("--sweep: expected FIELD=FROM:TO:STEP, got \"{}\"", text);
    field = text.substr(0, eq);
    // A test of the form only, made on the whole comma-separated list. RunBalance later tries each
    // field on the content.
    if (field.find(".json/") == std::string::npos)
        return fmt::format("--sweep: expected the field as a content file and a path in it "
                           "(templates/boss.json/components/Data/maxHealth), got \"{}\"", field);
    double range[3] = {};
    size_t at = eq + 1;
    for (int i = 0; i < 3; ++i) {
        // The third part runs to the end of the text, so "1:2:3:4" leaves "3:4", where strtod
        // stops early and the text is refused. A missing colon gives an empty part, which returns
        // an error before `at` is moved on from npos.
        const size_t stop = i < 2 ? text.find(':', at) : text.size();
        const std::string part = stop == std::string::npos ? std::string() : text.substr(at, stop - at);
        char* end = nullptr;
        range[i] = part.empty() || std::isspace(static_cast<unsigned char>(part[0])) ? NAN : std::strtod(part.c_str(), &end);
        if (part.empty() || end != part.c_str() + part.size() || !std::isfinite(range[i]))
            return fmt::format("--sweep: expected FROM:TO:STEP as three numbers, got \"{}\"", text.substr(eq + 1));
        at = stop + 1;
    }
    const auto [from, to, step] = range;
    // Must come before the count below, which divides by the step.
    if (step <= 0.0) return fmt::format("--sweep: the step must be above 0, got {}", step);
    if (to < from) return fmt::format("--sweep: FROM ({}) must not be above TO ({})", from, to);
    // 300:600:100 gives 300 / 100 + 1 = 4 values. Checked before the list is filled, so a tiny
    // step cannot make it grow without bound.
    if ((to - from) / step + 1.0 > static_cast<double>(kMaxSweepValues))
        return fmt::format("--sweep: at most {} values, {}:{}:{} gives more", kMaxSweepValues, from, to, step);
    // The loop below allows a billionth of a step beyond TO, so that rounding does not lose the
    // last value: in 0:0.3:0.1, 3 * 0.1 comes out slightly above 0.3 and still counts. As FROM is
    // not above TO, there is at least one value.
    values.clear();
    // Counted, not summed, so that 0.1 steps do not drift past TO.
    for (size_t i = 0; from + static_cast<double>(i) * step <= to + step * 1e-9; ++i) values.push_back(from + static_cast<double>(i) * step);
    return {};
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, Options& o) {
    CLI::App cli{"Riposte: a side-view duel against one boss"};
    cli.footer(fmt::format("Exit status: {} done, {} failed while running (a file could not be written, no display for the "
                           "window), {} bad command line or input file (content, replay).",
                           int(kExitOk), int(kExitFailed), int(kExitUsage)));
    const CLI::Validator runSeconds = Number(0.0, kMaxRunSeconds, /*above=*/true);

    cli.add_flag("--headless", o.headless, "run without a window");
    // The returned pointers serve the needs and excludes links and the count() checks after
    // parsing. An option has to be added before another can name it, so the order of these
    // statements matters.
    auto* seconds = cli.add_option("--seconds", o.seconds, "game seconds to run headless or of each --balance fight")->check(runSeconds);
    auto* seed = cli.add_option("--seed", o.seed, "world seed: the same seed and input give the same fight")
                     ->check(WholeNumber(0, std::numeric_limits<uint64_t>::max()));
    cli.add_option("--content", o.content, "content folder (default: beside the executable, else the source tree's)")
        ->check(kFolder);
    auto* check = cli.add_flag("--check", o.check, "load every content file, list every error, exit non-zero if any");
    cli.add_option("--wiring", o.wiring, "with --check: list every event connection of this scene (event → target operation)")
        ->check(kPath)
        ->needs(check);
    auto* scene = cli.add_option("--scene", o.scene, "scene to open (for example: sandbox)")->check(kPath);
    auto* record = cli.add_option("--record", o.record, "headless: write every input of the run and its seed to this file")->check(kPath);
    auto* replay = cli.add_option("--replay", o.replay,
                                  "watch the fight recorded in this file in the replay viewer, or with --headless run it again "
                                  "(its seed, scene, inputs and frame lengths)")
                       ->check(kPath)
                       ->excludes(seed, scene, seconds);
    auto* trace = cli.add_option("--trace", o.trace, "write one JSON line per traced moment (channels, animators, hits …) to this file")
                      ->check(kPath);
    cli.add_flag("--autoplay", o.autoplay, "the bot plays the battle (or --scene); headless, the run ends at the first death");
    auto* report = cli.add_option("--report", o.report, "at the end of an --autoplay run, print its summary")->check(CLI::IsMember({"json", "text"}));
    // An exclusion holds both ways in CLI11, so it is enough to state it on one of the two
    // options.
    auto* balance = cli.add_flag("--balance", o.balance, "run --fights headless bot fights on every allowed CPU and print the balance table")
                        ->excludes(record, replay, trace, report);
    // The delimiter splits the list before the check, so each name is validated by itself.
    auto* bot = cli.add_option("--bot", o.bots, "the bot's profile (beginner, casual, skilled, expert; content/bot); "
                                                "--balance takes several: casual,expert")
                    ->delimiter(',')
                    ->check(kProfileName)
                    ->excludes(replay);
    // CLI11 keeps a reference to this string, so it must live until parse has run; ParseSweep
    // reads it afterwards.
    std::string sweep;
    auto* sweepOption = cli.add_option("--sweep", sweep, "with --balance: the same fights at every value of a content field, "
                                                         "FIELD[,FIELD…]=FROM:TO:STEP, each FIELD a file and a path in it "
                                                         "(templates/boss.json/components/Data/maxHealth=300:600:100)")
                            ->needs(balance);
    // The lower bound of 1 matters to the balance tables, which need at least one report each.
    cli.add_option("--fights", o.fights, "fights of a --balance run")->check(WholeNumber(1, 100000))->needs(balance);
    // Since 0 is refused here, the one-per-CPU default is reached only by leaving the option out.
    cli.add_option("--threads", o.threads, "threads of a --balance run (default: one per CPU this process may use)")
        ->check(WholeNumber(1, 1024))
        ->needs(balance);
    auto* shot = cli.add_option("--screenshot", o.screenshot, "write one frame to this PNG, no display needed")
                     ->check(kPath)
                     ->excludes(record, replay, balance);
    cli.add_flag("--frame-stats", o.frameStats, "window: on exit, print the median, 90th and 99th percentile frame times")
        ->excludes(balance, shot);
    cli.add_option("--at", o.at, "game seconds of the screenshot's frame")->check(Number(0.0, kMaxRunSeconds))->needs(shot);

    CommandLine result;
    try {
        // --help arrives as an exception too. CallForHelp derives from ParseError, so its handler
        // has to stand first; otherwise asking for help would end as a bad command line.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.message = cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = kExitUsage;
        result.message = e.what();
        return result;
    }
    // How options combine beyond what CLI11 says: a replay may be a bot's run (its header tells;
    // the caller checks --report again once it has read the file).
    auto fail = [&](const char* why) {
        result.exitCode = kExitUsage;
        result.message = why;
        return result;
    };
    const bool runsHeadless = o.headless;
    if (record->count() > 0 && !runsHeadless)  // window frames vary in length: a replay would drift
        return fail("--record needs --headless");
    // A --balance run does not set `headless`, so it has to be allowed by name here.
    if (seconds->count() > 0 && !runsHeadless && !o.balance) return fail("--seconds needs --headless or --balance");
    if (report->count() > 0 && !(runsHeadless && (o.autoplay || replay->count() > 0)))
        return fail("--report needs --autoplay and --headless");
    if (o.frameStats && runsHeadless) return fail("--frame-stats needs the window");
    if (bot->count() > 0 && !o.autoplay && !o.balance) return fail("--bot needs --autoplay or --balance");
    if (o.bots.size() > 1 && !o.balance) return fail("--bot takes several profiles only with --balance");
    // Done after the other checks, once --balance is known to be present through the needs link.
    if (sweepOption->count() > 0) {
        if (std::string why = ParseSweep(sweep, o.sweepField, o.sweepValues); !why.empty()) {
            result.exitCode = kExitUsage;
            result.message = why;
            return result;
        }
    }
    // The value alone cannot tell an explicit "--seconds 10" from the default of 10.
    o.secondsGiven = seconds->count() > 0;
    result.run = true;
    return result;
}

}  // namespace app
