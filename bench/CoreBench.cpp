// Cost of the engine's frame and of timed routines.
#include "engine/core/Time.hpp"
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
