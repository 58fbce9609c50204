// Cost of the engine's frame, of timed routines and of trace points.
#include "bench/CountingAllocator.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {
// A component that does a little work in each of the usual callbacks, like a game component.
class Mover : public Component {
    RIPOSTE_COMPONENT(Mover)
public:
    float speed = 1.0f;
    void Update() override { transform().localPosition.x += speed * Time::deltaTime(); }
    void FixedUpdate() override { speed = -speed; }
};

class Watcher : public Component {
    RIPOSTE_COMPONENT(Watcher)
public:
    float seen = 0.0f;
    void LateUpdate() override { seen += transform().position().x; }
};

class Ticker : public Component {
    RIPOSTE_COMPONENT(Ticker)
public:
    int ticks = 0;
    Routine Loop() {
        for (;;) {
            ++ticks;
            co_await WaitSeconds(0.1f);
        }
    }
    void Start() override { StartRoutine(Loop()); }
};

class Once : public Component {
    RIPOSTE_COMPONENT(Once)
public:
    int done = 0;
    Routine Short() {
        co_await NextFrame();
        ++done;
    }
};
}  // namespace

// One frame of a world with 200 objects (each a child of a root, carrying three components and a
// running routine), at 60 frames per second.
static void BM_WorldFrame200Objects(benchmark::State& state) {
    World world(7);
    for (int i = 0; i < 200; ++i) {
        GameObject& root = world.CreateObject("Root");
        GameObject& o = world.CreateObject("Part", &root);
        o.AddComponent<Mover>();
        o.AddComponent<Watcher>();
        o.AddComponent<Ticker>();
    }
    for (int i = 0; i < 60; ++i) world.Tick(1.0f / 60.0f);  // warm up: every Start, lists at full size
    bench::AllocsPerIteration allocs(state);
    for (auto _ : state) world.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_WorldFrame200Objects);

// Starting 10,000 routines that wait one frame, then the frame that finishes them all.
static void BM_StartAndFinish10000Routines(benchmark::State& state) {
    World world(7);
    auto& once = world.CreateObject("O").AddComponent<Once>();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) once.StartRoutine(once.Short());
        world.Tick(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(once.done);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StartAndFinish10000Routines);

namespace {
// Takes records and drops them, so the benchmark measures making them.
class DropSink : public TraceSink {
public:
    size_t bytes = 0;
    void Write(std::string_view record) override { bytes += record.size(); }
};

// 100 trace points of the usual shape (an object name, a state name, a number).
void HundredTracePoints(const std::string& object, const std::string& state, int step) {
    for (int i = 0; i < 100; ++i) RIPOSTE_TRACE("combo.step", "object", object, "combo", state, "step", step + i);
}
}  // namespace

// 100 trace points with tracing off (the normal game) or on into a sink that drops the records.
static void BM_TracePoints(benchmark::State& state) {
    World world(7);
    const std::string object = "Boss", combo = "combo3";
    DropSink sink;
    TraceScope scope(state.range(0) ? &sink : nullptr);
    HundredTracePoints(object, combo, 0);  // warm up: the record buffer at full size
    bench::AllocsPerIteration allocs(state, "allocs_per_100");
    for (auto _ : state) HundredTracePoints(object, combo, 1);
    benchmark::DoNotOptimize(sink.bytes);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TracePoints)->ArgName("on")->Arg(0)->Arg(1);
