// Cost of drawing a duel-sized frame headless (the software renderer of screenshots and picture
// tests) and of the interface's per-frame pointer work.
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Two fighters of 20 turning parts each over a floor and five wall shapes, and a HUD of two
// health bars, a timer label and ten skill-ball buttons.
struct Duel {
    World world;
    std::unique_ptr<RenderDevice> device = RenderDevice::CreateHeadless(1280, 720);
    // The sprite renderers keep the addresses of these two, so a Duel must stay where it was built
    // while its world draws.
    Sprite part, slab;

    // Builds the whole scene and runs one tick, so that creating objects and their first frame
    // stay outside the measured loops.
    Duel() {
        // Set before anything is created, so the interface lays out for the device's 1280 by 720
        // from its first frame.
        world.GetSubsystem<RenderSystem>().SetDevice(device.get());
        world.CreateObject("Camera").AddComponent<Camera>().orthographicSize = 60;
        ShapeDef capsule;
        capsule.kind = ShapeKind::Capsule;
        capsule.size = {4, 10};
        capsule.outline = {0, 0, 0, 1};
        capsule.outlineWidth = 0.5f;
        capsule.pixelsPerUnit = 6;
        part = Sprite::FromShape(capsule);
        ShapeDef box;
        box.size = {60, 10};
        box.gradient = true;
        box.gradientTo = {0.5f, 0.5f, 0.5f, 1};
        box.pixelsPerUnit = 6;
        slab = Sprite::FromShape(box);
        for (int i = 0; i < 6; ++i) {
            auto& o = world.CreateObject("Slab");
            // Gives x = -90, -54 and so on to 90, with y alternating between -40 and 20.
            o.transform.localPosition = {-90.0f + 36 * i, -40.0f + (i % 2) * 60};
            o.AddComponent<SpriteRenderer>().sprite = &slab;
        }
        for (int f = 0; f < 2; ++f) {
            auto& fighter = world.CreateObject("Fighter");
            fighter.transform.localPosition = {f ? 30.0f : -30.0f, -20};
            fighter.transform.localScale = {f ? -1.0f : 1.0f, 1};
            for (int i = 0; i < 20; ++i) {
                auto& p = world.CreateObject("Part", &fighter);
                // Four rows of five: part 7 is in column 2 of row 1, at (4, 6). The division i / 5
                // must stay an integer one, or the rows become a slope.
                p.transform.localPosition = {float(i % 5) * 2, float(i / 5) * 6};
                // Angles run from 0 to 171 degrees, a different one for each part, so nearly all
                // of them are drawn turned.
                p.transform.localRotation = 9.0f * i;
                auto& r = p.AddComponent<SpriteRenderer>();
                r.sprite = &part;
                r.sortingOrder = i;
            }
        }
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        auto element = [&](Vec2 at, Vec2 size) -> GameObject& {
            auto& o = world.CreateObject("Element", &canvas);
            auto& rt = o.AddComponent<RectTransform>();
            rt.sizeDelta = size;
            rt.SetAnchoredPosition(at);
            return o;
        };
        for (int side = 0; side < 2; ++side) {
            auto& bar = element({side ? 500.0f : -500.0f, 480}, {600, 40}).AddComponent<Image>();
            bar.type = ImageType::Filled;
            bar.fillAmount = 0.7f;
        }
        element({0, 480}, {300, 60}).AddComponent<Text>().text = "01:23:456";
        for (int i = 0; i < 10; ++i) {
            // Centres run from -630 to 630 in steps of 140; at 120 wide, neighbours are 20 apart
            // and never overlap.
            auto& b = element({-630.0f + 140 * i, -440}, {120, 120});
            b.AddComponent<Image>();
            b.AddComponent<Button>();
        }
        world.Tick(1.0f / 60);
    }
};

// The world isn't ticked in the loop, so each iteration draws the same still scene and the time
// holds no update work. EndFrame closes each frame, as the fight benchmark does.
void BM_HeadlessFrameDuel(benchmark::State& state) {
    Duel duel;
    auto& render = duel.world.GetSubsystem<RenderSystem>();
    for (auto _ : state) {
        render.DrawFrame();
        duel.device->EndFrame();
    }
}
BENCHMARK(BM_HeadlessFrameDuel)->Unit(benchmark::kMillisecond);

// Runs the event system's input step alone, with ten buttons in the scene. No input is injected
// and nothing is drawn, so this is the cost of a frame in which the pointer does nothing new.
void BM_InterfaceInputDuel(benchmark::State& state) {
    Duel duel;
    auto& events = duel.world.GetSubsystem<EventSystem>();
    for (auto _ : state) events.Input();
}
BENCHMARK(BM_InterfaceInputDuel)->Unit(benchmark::kMicrosecond);

}  // namespace
