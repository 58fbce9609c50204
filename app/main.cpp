// riposte: the game's command line. CLI11 is included here only (its header is slow to compile).
#include "app/HeadlessRunner.hpp"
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
    cli.add_flag("--headless", headless, "run without a window");
    cli.add_option("--seconds", seconds, "game seconds to run headless")->check(CLI::PositiveNumber);
    cli.add_option("--seed", seed, "world seed: the same seed and input give the same fight");
    cli.add_option("--content", content, "content folder")->check(CLI::ExistingDirectory);
    CLI11_PARSE(cli, argc, argv);

    engine::World world(seed);
    app::HeadlessRun run;
    run.gameSeconds = seconds;
    long frames = app::RunHeadless(world, run);
    std::printf("ran %ld frames, %.2f game seconds\n", frames, engine::Time::time());
    return 0;
}
