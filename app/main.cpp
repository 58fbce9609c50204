// riposte: the game's command line. CLI11 is included here only (its header is slow to compile).
#include "app/Balance.hpp"
#include "app/GameWindow.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/Screenshot.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/ContentCheck.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "game/bot/BotFight.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The content folder beside the executable (an installed game), else the source tree's.
std::string DefaultContent(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    std::filesystem::path beside = exe.parent_path() / "content";
    if (std::filesystem::is_directory(beside, ec)) return beside.string();
    return RIPOSTE_SOURCE_CONTENT;
}

// Prints every content error; the exit status of --check.
int Check(engine::World& world) {
    engine::ContentReport report = engine::CheckContent(world);
    for (auto& e : report.errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    const std::string root = world.GetSubsystem<engine::Assets>().contentRoot().string();
    if (!report.errors.empty()) {
        std::fprintf(stderr, "%zu content error(s) in %s\n", report.errors.size(), root.c_str());
        return 1;
    }
    std::printf("content ok: %zu files in %s\n", report.files, root.c_str());
    return 0;
}

// The content path of `--scene NAME`: a scene of the build by name in any case ("battle"), else
// the file scenes/NAME.json (the sandbox is not part of the build).
std::string ScenePath(const engine::ProjectSettings& project, const std::string& name) {
    auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); };
    for (const engine::SceneEntry& s : project.scenes)
        if (std::equal(s.name.begin(), s.name.end(), name.begin(), name.end(), same)) return s.path;
    return "scenes/" + name + ".json";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Riposte: a side-view duel against one boss"};
    bool headless = false;
    double seconds = 10.0;
    uint64_t seed = 7;
    std::string content = DefaultContent(argv[0]);
    bool check = false;
    std::string scene;
    std::string screenshot;
    double at = 0.0;
    std::string record, replay, trace;
    bool autoplay = false;
    std::string report;
    bool balance = false;
    int fights = 100;
    cli.add_flag("--headless", headless, "run without a window");
    auto* secondsOption = cli.add_option("--seconds", seconds, "game seconds to run headless")->check(CLI::PositiveNumber);
    auto* seedOption = cli.add_option("--seed", seed, "world seed: the same seed and input give the same fight");
    cli.add_option("--content", content, "content folder (default: beside the executable, else the source tree's)")
        ->check(CLI::ExistingDirectory);
    cli.add_flag("--check", check, "load every content file, list every error, exit non-zero if any");
    auto* sceneOption = cli.add_option("--scene", scene, "scene to open (for example: sandbox)");
    cli.add_option("--record", record, "headless: write every input of the run and its seed to this file");
    cli.add_option("--replay", replay, "run headless again the run recorded in this file (its seed, scene and inputs)")
        ->excludes(seedOption, sceneOption, secondsOption);
    cli.add_option("--trace", trace, "write one JSON line per traced moment (channels, animators, hits …) to this file");
    cli.add_flag("--autoplay", autoplay, "the bot plays the battle (or --scene); headless, the run ends at the first death");
    cli.add_option("--report", report, "at the end of an --autoplay run, print its summary")->check(CLI::IsMember({"json", "text"}));
    cli.add_flag("--balance", balance, "run --fights headless bot fights on every core and print the balance table");
    cli.add_option("--fights", fights, "fights of a --balance run")->check(CLI::PositiveNumber);
    auto* shot = cli.add_option("--screenshot", screenshot, "write one frame to this PNG, no display needed");
    cli.add_option("--at", at, "game seconds of the screenshot's frame")->check(CLI::NonNegativeNumber)->needs(shot);
    CLI11_PARSE(cli, argc, argv);

    engine::InputRecording recording;
    if (!record.empty() && !headless && replay.empty()) {
        // Window frames vary in length, so their inputs would not land on the same moments again.
        std::fprintf(stderr, "--record needs --headless\n");
        return 2;
    }
    if (!replay.empty()) {
        std::string error;
        if (!engine::InputRecording::Read(replay, recording, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        headless = true;
        seed = recording.seed;
        scene = recording.scene;
        autoplay = recording.autoplay;
    }
    if (!report.empty() && !(autoplay && headless)) {
        std::fprintf(stderr, "--report needs --autoplay and --headless\n");
        return 2;
    }
    // Until the scene flow (bootstrap, persistent scene, menu) exists, the game opens on the battle.
    if (scene.empty()) scene = "Battle";
    // Installed before the world is made, so the trace sees the scene waking too.
    std::unique_ptr<engine::TraceFile> traceFile;
    if (!trace.empty()) {
        traceFile = std::make_unique<engine::TraceFile>(trace);
        if (!traceFile->ok()) {
            std::fprintf(stderr, "%s\n", traceFile->error().c_str());
            return 2;
        }
    }
    engine::TraceScope traceScope(traceFile.get());
    // The bot's report listens in front of the trace file from the first frame on.
    std::unique_ptr<game::BotFight> fight;
    if (autoplay) fight = std::make_unique<game::BotFight>();

    engine::World world(seed);
    world.GetSubsystem<engine::Assets>().SetContentRoot(content);
    if (check) return Check(world);
    std::vector<engine::LoadError> errors;
    if (!engine::LoadProjectSettings(world.GetSubsystem<engine::Assets>(), "project.json", world.project, errors)) {
        engine::Assets::LogErrors(errors);
        return 1;
    }
    if (balance) {
        app::BalanceRun run;
        run.content = content;
        run.scene = ScenePath(world.project, scene);
        run.fights = fights;
        run.seed = seed;
        if (secondsOption->count() > 0) run.gameSeconds = seconds;
        return app::RunBalance(run);
    }
    // Placed at once, so that a screenshot at time 0 shows it.
    const std::string path = ScenePath(world.project, scene);
    if (fight ? !fight->Open(world, path, errors)
              : !world.GetSubsystem<engine::SceneManager>().LoadSceneNow(path, engine::LoadSceneMode::Single, errors)) {
        engine::Assets::LogErrors(errors);
        std::fprintf(stderr, "cannot open scene \"%s\"\n", scene.c_str());
        return 2;
    }

    if (!screenshot.empty()) {
        app::ScreenshotRun run;
        run.path = screenshot;
        run.atSeconds = at;
        return app::TakeScreenshot(world, run) ? 0 : 1;
    }
    if (headless) {
        app::HeadlessRun run;
        run.gameSeconds = seconds;
        run.scene = scene;
        run.recordPath = record;
        run.autoplay = autoplay;
        if (!replay.empty()) run.replay = &recording;
        if (fight) run.over = [&] { return fight->Over(); };
        app::HeadlessResult result = app::RunHeadless(world, run);
        if (report == "json") std::printf("%s\n", fight->Finish(result.frames).ToJson().dump(2).c_str());
        else if (report == "text") std::printf("%s", fight->Finish(result.frames).ToText().c_str());
        else std::printf("ran %ld frames, %.2f game seconds\n", result.frames, engine::Time::time());
        if (traceFile && !traceFile->Close()) result.error = traceFile->error();
        if (!result.error.empty()) {
            std::fprintf(stderr, "%s\n", result.error.c_str());
            return 1;
        }
        return 0;
    }
    return app::GameWindow(world).Run();
}
