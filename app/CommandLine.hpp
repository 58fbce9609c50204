#pragma once
// riposte's command line: its options, every check of their values and of how they combine, and
// the exit codes. The only user of CLI11 (its header is slow to compile).
#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// The exit codes of riposte, listed in --help.
enum ExitCode : int {
    kExitOk = 0,
    kExitFailed = 1,  // a failure while running: a file could not be written, no window
    kExitUsage = 2,   // a bad command line or input file (content, replay)
};

/// Longest run the command line accepts, in game seconds: a day of play.
inline constexpr double kMaxRunSeconds = 24 * 60 * 60;

struct Options {
    std::string content;  // content folder (the caller sets the default)
    bool check = false;
    std::string wiring;  // --check --wiring SCENE: list the scene's event connections
    bool headless = false;
    double seconds = 10.0;
    bool secondsGiven = false;  // --seconds was on the command line
    uint64_t seed = 7;
    std::string scene;  // empty: the game's first scene
    std::string screenshot;
    double at = 0.0;
    std::string record, replay, trace;
    bool autoplay = false;
    std::string report;  // "json", "text" or empty
    bool balance = false;
    int fights = 100;
    int threads = 0;  // 0: one per CPU the process may run on
    std::vector<std::string> bots;  // --bot: the bot's profiles (one for a single run); empty: its default
    /// --sweep FIELD=FROM:TO:STEP: the content field (engine::ContentNumber's form) and its values.
    std::string sweepField;
    std::vector<double> sweepValues;
    bool frameStats = false;
};

/// What to do after reading the command line.
struct CommandLine {
    bool run = false;     // go on with `options`; else exit with `exitCode`
    int exitCode = kExitOk;
    std::string message;  // --help's text (exit 0) or what was wrong (exit 2)
};

/// Reads `argv` into `options` (whose values stand as the defaults) and checks it whole: numbers
/// finite and in range, paths not empty, options that need or exclude others.
CommandLine ParseCommandLine(int argc, const char* const* argv, Options& options);

}  // namespace app
