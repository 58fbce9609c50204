// Cost of the input phase: the game's two action collections enabled, a busy frame of events.
#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/controls/PlayerInputControl.hpp"

#include <benchmark/benchmark.h>

using namespace engine;
namespace ev = engine::input_events;

namespace {
// A frame with a key pressed and released, a finger dragged and the mouse moved a few times:
// a heavy frame for a duel, where a frame usually carries one or two events.
void BM_InputFrameTwoCollections(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    InputSystem& input = world.GetSubsystem<InputSystem>();
    game::PlayerInputControl player(world), screen(world);
    int starts = 0;
    player.PlayerInput.Jump.started.Add([&](const game::InputContext&) { ++starts; });
    player.Enable();
    screen.Enable();
    input.EnableFingerTracking();
    for (auto _ : state) {
        input.Inject(ev::Key(SDL_SCANCODE_W, true));
        input.Inject(ev::Key(SDL_SCANCODE_W, false));
        input.Inject(ev::Finger(SDL_FINGERDOWN, 1, {0.2f, 0.8f}));
        for (int i = 0; i < 6; ++i) input.Inject(ev::Finger(SDL_FINGERMOTION, 1, {0.2f + 0.01f * i, 0.8f}));
        input.Inject(ev::Finger(SDL_FINGERUP, 1, {0.3f, 0.8f}));
        for (int i = 0; i < 6; ++i) input.Inject(ev::MouseMotion({100.0f + i, 200.0f}));
        input.Input();
    }
    benchmark::DoNotOptimize(starts);
    state.SetItemsProcessed(state.iterations() * 15);  // events
}
BENCHMARK(BM_InputFrameTwoCollections);
}  // namespace
