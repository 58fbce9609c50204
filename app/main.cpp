// riposte: reads the command line (app/CommandLine) and runs the mode it asks for.
#ifndef __EMSCRIPTEN__
#include "app/Balance.hpp"  // threads: not in the browser build
#endif
#include "app/CommandLine.hpp"
#include "app/GameWindow.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/ReplayFiles.hpp"
#include "app/WorldOpener.hpp"
#include "app/Screenshot.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/ContentCheck.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/assets/Wiring.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/host/HostSystem.hpp"
#include "game/bot/BotFight.hpp"
#include "game/bot/BotProfile.hpp"
#include "game/publishing/DesktopHost.hpp"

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

// How the window makes its worlds: the desktop host, the player's stored settings and controls,
// drawn in the window from their first scene on. The bot's demo (--autoplay) starts as a
// headless run does, so it never answers the first launch's privacy prompt for the player.
app::WorldOpener WindowOpener(const app::Options& o) {
    app::WorldOpener opener;
    opener.content = o.content;
    opener.desktopHost = true;
    opener.playerSettings = true;
    opener.window = !o.autoplay;
    return opener;
}

// Prints every content error; the exit status of --check.
int Check(engine::World& world) {
    engine::ContentReport report = engine::CheckContent(world);
    for (auto& e : report.errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    const std::string root = world.GetSubsystem<engine::Assets>().contentRoot().string();
    if (!report.errors.empty()) {
        std::fprintf(stderr, "%zu content error(s) in %s\n", report.errors.size(), root.c_str());
        return app::kExitUsage;
    }
    std::printf("content ok: %zu files in %s\n", report.files, root.c_str());
    return 0;
}

// Prints every event connection of the scene at content path `scene`, one a line.
int Wiring(engine::World& world, const std::string& scene) {
    std::vector<engine::LoadError> errors;
    const std::vector<engine::Connection> connections = engine::SceneWiring(world.GetSubsystem<engine::Assets>(), scene, errors);
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    if (!errors.empty()) return app::kExitUsage;
    for (const engine::Connection& c : connections) std::printf("%s\n", c.ToString().c_str());
    return app::kExitOk;
}

// Runs the mode the command line asks for; the exit status. The trace file is open around it and
// closed by the caller, so a trace that failed to write fails every mode alike.
int RunMode(app::Options& o, engine::TraceFile* traceFile) {
    engine::InputRecording recording;
    if (!o.replay.empty()) {
        std::string error;
        if (!engine::InputRecording::Read(o.replay, recording, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return app::kExitUsage;
        }
        o.seed = recording.seed;
        o.scene = recording.scene;
        o.autoplay = recording.autoplay;
        if (!recording.bot.empty()) o.bots = {recording.bot};
        if (!o.report.empty() && !o.autoplay) {
            std::fprintf(stderr, "--report needs a replay of an --autoplay run; %s is not one\n", o.replay.c_str());
            return app::kExitUsage;
        }
    }
    // Balance runs open on the battle; otherwise the game starts at the first scene of the build,
    // which leads to the main menu (where the bot of an --autoplay run presses new game).
    if (o.scene.empty() && o.balance) o.scene = "Battle";
    engine::TraceScope traceScope(traceFile);
    // The bot's report listens in front of the trace file from the first frame on.
    std::unique_ptr<game::BotFight> fight;
    if (o.autoplay) fight = std::make_unique<game::BotFight>();

    // Without --headless a replay opens in the replay viewer, which makes the fight's worlds.
    if (!o.replay.empty() && !o.headless) {
        if (!app::ReplayFitsContent(recording, o.replay, o.content)) return app::kExitUsage;
        app::GameWindow::Setup setup;
        setup.opener = WindowOpener(o);
        setup.replay = o.replay;
        setup.printFrameStats = o.frameStats;
        return app::GameWindow(nullptr, setup).Run();
    }

    auto owned = std::make_unique<engine::World>(o.seed);
    engine::World& world = *owned;
    world.GetSubsystem<engine::Assets>().SetContentRoot(o.content);
    if (o.check && !o.wiring.empty()) {
        const int status = Check(world);
        return Wiring(world, app::WorldOpener::ScenePath(world.project, o.wiring)) == app::kExitOk ? status : app::kExitUsage;
    }
    if (o.check) return Check(world);
    if (!o.replay.empty() && !app::ReplayFitsContent(recording, o.replay, o.content)) return app::kExitUsage;
    // A run cut short plays as far as it goes (the window's viewer says so as it opens one).
    if (std::string early = app::ReplayFiles::EndsEarly(recording, o.replay); !o.replay.empty() && !early.empty())
        engine::Log::Warning(early);
    std::vector<engine::LoadError> errors;
    if (!engine::LoadProjectSettings(world.GetSubsystem<engine::Assets>(), "project.json", world.project, errors)) {
        engine::Assets::LogErrors(errors);
        return app::kExitUsage;
    }
    // A profile that is not there is a bad command line, found before any fight starts.
    for (const std::string& name : o.bots) {
        std::vector<engine::LoadError> missing;
        if (world.GetSubsystem<engine::Assets>().Load<game::BotProfile>(game::BotProfile::PathOf(name), missing)) continue;
        for (const auto& e : missing) std::fprintf(stderr, "%s\n", e.ToString().c_str());
        std::fprintf(stderr, "--bot: no profile \"%s\" (content/%s)\n", name.c_str(), game::BotProfile::PathOf(name).c_str());
        return app::kExitUsage;
    }
    if (o.balance) {
#ifdef __EMSCRIPTEN__
        std::fprintf(stderr, "--balance runs its fights on threads, which the browser build has not\n");
        return app::kExitUsage;
#else
        app::BalanceRun run;
        run.content = o.content;
        run.scene = app::WorldOpener::ScenePath(world.project, o.scene);
        run.fights = o.fights;
        run.threads = o.threads;
        run.seed = o.seed;
        run.profiles = o.bots;
        run.sweepField = o.sweepField;
        run.sweepValues = o.sweepValues;
        if (o.secondsGiven) run.gameSeconds = o.seconds;
        std::string table;
        const int status = app::RunBalance(run, table);
        std::fputs(table.c_str(), stdout);
        return status;
#endif
    }
    // The desktop game's host answers the publisher elements; headless runs keep the absent host.
    // and they play with the player's stored settings; headless runs keep the defaults, so a run
    // of the same inputs and seed plays the same on every machine. A replay plays with the host
    // and the settings its fight had.
    // The player's own controls too: replays and the bot play the content's (a replay of a
    // window fight, the controls it was played with: its recording names them).
    if (!o.headless && o.screenshot.empty()) {
        WindowOpener(o).Prepare(world);
    } else if (!o.replay.empty()) {
        if (recording.host == engine::InputRecording::kDesktopHost)
            world.GetSubsystem<engine::HostSystem>().SetHost(std::make_unique<game::DesktopHost>(world));
        app::WorldOpener::ApplySettings(world, recording.settings);
    }
    // Placed at once, so that a screenshot at time 0 shows it.
    const engine::SceneEntry* first = world.project.SceneAt(0);
    const std::string path = o.scene.empty() ? (first ? first->path : std::string()) : app::WorldOpener::ScenePath(world.project, o.scene);
    const std::string profile = o.bots.empty() ? std::string() : o.bots.front();
    const bool opened = fight ? fight->Open(world, path, errors, profile) && app::WorldOpener::AddPersistentScene(world, errors)
                              : app::WorldOpener::PlaceScene(world, path, errors);
    if (!opened) {
        engine::Assets::LogErrors(errors);
        if (o.replay.empty()) std::fprintf(stderr, "cannot open scene \"%s\"\n", o.scene.empty() ? path.c_str() : o.scene.c_str());
        else std::fprintf(stderr, "%s:1: cannot open the replay's scene \"%s\"\n", o.replay.c_str(), o.scene.c_str());
        return app::kExitUsage;
    }

    if (!o.screenshot.empty()) {
        app::ScreenshotRun run;
        run.path = o.screenshot;
        run.atSeconds = o.at;
        return app::TakeScreenshot(world, run) ? app::kExitOk : app::kExitFailed;
    }
    if (!o.headless) {
        app::GameWindow::Setup setup;
        setup.opener = WindowOpener(o);
        setup.printFrameStats = o.frameStats;
        // The bot lives in the world it started in: its battles stay there, unrecorded.
        setup.recordBattles = !o.autoplay;
        return app::GameWindow(std::move(owned), setup).Run();
    }

    app::HeadlessRun run;
    run.gameSeconds = o.seconds;
    run.scene = o.scene;
    run.recordPath = o.record;
    run.autoplay = o.autoplay;
    if (fight) run.bot = fight->profile();
    if (!o.replay.empty()) run.replay = &recording;
    if (fight) run.over = [&] { return fight->Over(); };
    app::HeadlessResult result = app::RunHeadless(world, run);
    if (!result.started) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return app::kExitUsage;
    }
    if (!result.refusedScene.empty()) {
        // The game asked for a scene its content cannot build (the errors are logged above), as
        // a --scene of damaged content would: a bad content folder, not a run.
        if (!result.error.empty()) std::fprintf(stderr, "%s\n", result.error.c_str());
        const std::string name = app::WorldOpener::SceneName(world.project, result.refusedScene);
        std::fprintf(stderr, "cannot open scene \"%s\"\n", name.c_str());
        return app::kExitUsage;
    }
    if (o.report == "json") std::printf("%s\n", fight->Finish(result.frames).ToJson().dump(2).c_str());
    else if (o.report == "text") std::printf("%s", fight->Finish(result.frames).ToText().c_str());
    else std::printf("ran %ld frames, %.2f game seconds\n", result.frames, engine::Time::time());
    if (!result.error.empty()) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return app::kExitFailed;
    }
    return app::kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    options.content = DefaultContent(argv[0]);
    const app::CommandLine line = app::ParseCommandLine(argc, argv, options);
    if (!line.run) {
        std::fprintf(line.exitCode == app::kExitOk ? stdout : stderr, "%s\n", line.message.c_str());
        return line.exitCode;
    }
    // Opened before the world is made, so the trace sees the scene waking too.
    std::unique_ptr<engine::TraceFile> traceFile;
    if (!options.trace.empty()) {
        traceFile = std::make_unique<engine::TraceFile>(options.trace);
        if (!traceFile->ok()) {
            std::fprintf(stderr, "%s\n", traceFile->error().c_str());
            return app::kExitUsage;
        }
    }
    int status = RunMode(options, traceFile.get());
    if (traceFile && !traceFile->Close()) {
        std::fprintf(stderr, "%s\n", traceFile->error().c_str());
        if (status == app::kExitOk) status = app::kExitFailed;
    }
    return status;
}
