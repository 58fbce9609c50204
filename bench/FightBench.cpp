// One whole headless frame of a running bot fight in the shipped battle scene: input, fixed
// steps, updates, routines, animators, tweens (no rendering, no trace), measured after 20 s of
// game time, past the intro and well into the fight. Compare with BM_BareBox2DStep of the same
// run: the goal is a frame of at most five bare physics steps, and no heap allocation.
#include "bench/CountingAllocator.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/bot/BotFight.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 20 * 60;
// 50 s of fight: long enough to see every kind of moment, short of the fight's end.
constexpr int kMeasuredFrames = 50 * 60;

void BM_FightFrame(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::World world(1);
    std::vector<engine::LoadError> errors;
    if (!engine::LoadProjectSettings(world.GetSubsystem<engine::Assets>(), "project.json", world.project, errors) ||
        !game::BotFight::Load(world, "scenes/battle.json", errors)) {
        state.SkipWithError(errors.empty() ? "cannot open the battle" : errors[0].ToString().c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) world.Tick(kFrame);
    bench::AllocsPerIteration allocs(state);
    for (auto _ : state) world.Tick(kFrame);
}
BENCHMARK(BM_FightFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
