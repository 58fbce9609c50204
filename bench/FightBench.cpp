// One whole headless frame of a running bot fight in the shipped battle scene: input, fixed
// steps, updates, routines, animators, tweens (no rendering, no trace), measured after 20 s of
// game time, past the intro and well into the fight. Compare with BM_BareBox2DStep of the same
// run: the goal is a frame of at most 1.5 bare physics steps, and no heap allocation.
//
// BM_BattleFrameDrawChanges draws the fight's frames headless as the window draws them (by tiles,
// pictures packed or not) and counts the draws handed to the renderer and how many change the
// texture or the blending, each a flush of a software renderer's state: the window's llvmpipe
// pays about 20 µs a change. With covered:1 it leaves out what later opaque sprites cover, as
// the window does, and counts the output pixels left out. It counts the output pixels drawn from
// a picture and in plain colour: the window's software renderer pays about four times as much
// for the first; and the heap allocations per drawn frame (RIPOSTE_ALLOC_SITES=FILE writes where
// they come from). Its time is the headless renderer's, not the window's.
//
// BM_WholeFightAllocations plays a whole bot fight (to its end or 180 s of game time) and counts
// the heap allocations after its first second, per frame: the goal is at most 0.01.
#include "bench/CountingAllocator.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/bot/BotFight.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 20 * 60;
// 50 s of fight: long enough to see every kind of moment, short of the fight's end.
constexpr int kMeasuredFrames = 50 * 60;
constexpr double kWholeFightSeconds = 180.0;  // game time

// A world with the battle and the bot loaded; null after reporting why into `state`.
std::unique_ptr<engine::World> OpenBattle(benchmark::State& state, game::BotFight* fight, uint64_t seed) {
    engine::Log::SetConsole(false);
    auto world = std::make_unique<engine::World>(seed);
    std::vector<engine::LoadError> errors;
    const bool ok = engine::LoadProjectSettings(world->GetSubsystem<engine::Assets>(), "project.json", world->project, errors) &&
                    (fight ? fight->Open(*world, "scenes/battle.json", errors) : game::BotFight::Load(*world, "scenes/battle.json", errors));
    if (!ok) {
        state.SkipWithError(errors.empty() ? "cannot open the battle" : errors[0].ToString().c_str());
        return nullptr;
    }
    return world;
}

void BM_FightFrame(benchmark::State& state) {
    auto world = OpenBattle(state, nullptr, 1);
    if (!world) return;
    for (int i = 0; i < kWarmUpFrames; ++i) world->Tick(kFrame);
    bench::AllocsPerIteration allocs(state);
    for (auto _ : state) world->Tick(kFrame);
}
BENCHMARK(BM_FightFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameDrawChanges(benchmark::State& state) {
    auto world = OpenBattle(state, nullptr, 1);
    if (!world) return;
    auto device = engine::RenderDevice::CreateHeadless(1280, 720);
    device->drawsTiles = true;
    device->packsPictures = state.range(0) != 0;
    device->leavesOutCovered = state.range(1) != 0;
    auto& render = world->GetSubsystem<engine::RenderSystem>();
    render.SetDevice(device.get());  // from the start, so the interface lays out for its size
    for (int i = 0; i < kWarmUpFrames; ++i) world->Tick(kFrame);
    // Each frame drawn as the window's render phase draws it (two before, so texts settle).
    auto frame = [&] {
        world->Tick(kFrame);
        render.DrawFrame();
        device->EndFrame();
    };
    frame();
    frame();
    const engine::RenderDevice::DrawCounts before = device->drawCounts();
    const uint64_t allocationsBefore = bench::AllocationCount();
    {
        bench::SiteWatch sites;
        for (auto _ : state) frame();
    }
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    const engine::RenderDevice::DrawCounts after = device->drawCounts();
    const double frames = double(state.iterations());
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    state.counters["draws_per_frame"] = double(after.draws - before.draws) / frames;
    state.counters["changes_per_frame"] = double(after.changes - before.changes) / frames;
    state.counters["left_out_pixels_per_frame"] = (after.leftOut - before.leftOut) / frames;
    state.counters["picture_pixels_per_frame"] = (after.fromPictures - before.fromPictures) / frames;
    state.counters["plain_pixels_per_frame"] = (after.plain - before.plain) / frames;
    render.SetDevice(nullptr);
}
BENCHMARK(BM_BattleFrameDrawChanges)->ArgNames({"packed", "covered"})->Args({0, 0})->Args({1, 0})->Args({1, 1})->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_WholeFightAllocations(benchmark::State& state) {
    for (auto _ : state) {
        // With the report, as --autoplay runs it: the report reads every trace record.
        std::unique_ptr<game::BotFight> fight;
        if (state.range(1)) fight = std::make_unique<game::BotFight>();
        auto world = OpenBattle(state, fight.get(), static_cast<uint64_t>(state.range(0)));
        if (!world) return;
        for (int i = 0; i < 60; ++i) world->Tick(kFrame);
        const uint64_t before = bench::AllocationCount();
        long frames = 0;
        const long limit = game::FrameLimit(kWholeFightSeconds, kFrame);
        {
            bench::SiteWatch sites;
            while (frames < limit && engine::Time::time() < kWholeFightSeconds && !(fight && fight->Over())) {
                world->Tick(kFrame);
                ++frames;
            }
        }
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    }
}
BENCHMARK(BM_WholeFightAllocations)
    ->ArgNames({"seed", "report"})
    ->Args({3, 0})
    ->Args({7, 0})
    ->Args({3, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
