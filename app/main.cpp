// riposte: the game's command line. CLI11 is included here only (its header is slow to compile).
#include "app/GameWindow.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/SandboxScene.hpp"
#include "app/Screenshot.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    CLI::App cli{"Riposte: a side-view duel against one boss"};
    bool headless = false;
    double seconds = 10.0;
    uint64_t seed = 7;
    std::string content = RIPOSTE_SOURCE_CONTENT;
    std::string scene;
    std::string screenshot;
    double at = 0.0;
    cli.add_flag("--headless", headless, "run without a window");
    cli.add_option("--seconds", seconds, "game seconds to run headless")->check(CLI::PositiveNumber);
    cli.add_option("--seed", seed, "world seed: the same seed and input give the same fight");
    cli.add_option("--content", content, "content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--scene", scene, "scene to open (for example: sandbox)");
    auto* shot = cli.add_option("--screenshot", screenshot, "write one frame to this PNG, no display needed");
    cli.add_option("--at", at, "game seconds of the screenshot's frame")->check(CLI::NonNegativeNumber)->needs(shot);
    CLI11_PARSE(cli, argc, argv);

    engine::World world(seed);
    std::vector<std::unique_ptr<engine::Sprite>> art;
    if (scene == "sandbox") {
        app::BuildSandbox(world, art);
    } else if (!scene.empty()) {
        std::fprintf(stderr, "unknown scene \"%s\"\n", scene.c_str());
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
        long frames = app::RunHeadless(world, run);
        std::printf("ran %ld frames, %.2f game seconds\n", frames, engine::Time::time());
        return 0;
    }
    return app::GameWindow(world).Run();
}
