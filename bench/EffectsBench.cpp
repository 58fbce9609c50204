// Cost of the fighters' effects in steady play: a swung weapon's ghost trail (one ghost a frame,
// each fading on a routine of its own) and a parry's translucency (one more fade-out run each
// frame while it is asked for). Neither may make scene objects after the pool is built; the
// counter shows the heap allocations left (the routines' frames).
#include "bench/CountingAllocator.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/effects/AlphaController.hpp"
#include "game/effects/WeaponShadow.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A fighter of twelve sprite parts; the last one carries the weapon.
engine::GameObject& MakeFighter(engine::World& world) {
    engine::GameObject& root = world.CreateObject("Fighter");
    root.SetActive(false);
    engine::GameObject* part = &root;
    for (int i = 0; i < 12; ++i) {
        part = &world.CreateObject("Part", part);
        part->transform.localRotation = 10.0f;
        part->AddComponent<engine::SpriteRenderer>();
    }
    auto& trail = root.AddComponent<game::WeaponShadow>();
    trail.weaponBone = part;
    trail.weaponVisual = part->GetComponent<engine::SpriteRenderer>();
    trail.spawnInterval = 0.016f;
    trail.fadeDuration = 0.2f;
    auto& fade = root.AddComponent<game::AlphaController>();
    fade.fadeDuration = 0.06f;
    fade.RestoreFadeDuration = 0.45f;
    fade.minAlpha = 0.3f;
    root.SetActive(true);
    return root;
}

}  // namespace

// One frame of a fighter whose trail is on, the weapon turning: a ghost dropped, a dozen fading.
static void BM_WeaponTrailFrame(benchmark::State& state) {
    engine::World world(3);
    world.CreateScene("Arena");
    engine::GameObject& fighter = MakeFighter(world);
    auto& trail = *fighter.GetComponent<game::WeaponShadow>();
    trail.StartTrail();
    for (int i = 0; i < 60; ++i) world.Tick(kFrame);
    const size_t pool = trail.poolParent->gameObject().childCount();
    {
        bench::AllocsPerIteration allocs(state);
        for (auto _ : state) {
            trail.weaponBone->transform.localRotation += 7.0f;
            world.Tick(kFrame);
        }
    }
    if (trail.poolParent->gameObject().childCount() != pool) state.SkipWithError("the trail made ghosts after its pool was built");
    state.counters["ghosts_on_screen"] = static_cast<double>(trail.activeGhosts.size());
}
BENCHMARK(BM_WeaponTrailFrame);

// One frame of a fighter whose translucency is asked for every frame (the worst case: a run
// starts each frame and the longest runs last the fade and its hold).
static void BM_ParryFadeFrame(benchmark::State& state) {
    engine::World world(3);
    world.CreateScene("Arena");
    auto& fade = *MakeFighter(world).GetComponent<game::AlphaController>();
    world.Tick(kFrame);
    bench::AllocsPerIteration allocs(state);
    for (auto _ : state) {
        fade.StartFade();
        world.Tick(kFrame);
    }
}
BENCHMARK(BM_ParryFadeFrame);
