// The shipped queue: the phone layout's template loads from content with its five ball kinds,
// fills its slots from the right, and draws each ball where its slot is. Set
// RIPOSTE_TEST_PICTURES to a folder to keep the picture (queue.png).
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/camera/LowHealthVignette.hpp"
#include "game/skillballs/SpawnerMobile.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

struct Rgb {
    int r, g, b;
};

Rgb ReadPixel(engine::RenderDevice& device, int x, int y) {
    Uint8 p[4];
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(device.sdl(), &r, SDL_PIXELFORMAT_RGB888, p, 4);
    return {p[2], p[1], p[0]};
}

TEST(QueueContent, ThePhoneQueueFillsItsSlotsFromTheRight) {
    engine::World world(11);  // a seed whose first six balls show all five kinds
    world.CreateScene("Battle");
    auto device = engine::RenderDevice::CreateHeadless(1280, 720);
    auto& render = world.GetSubsystem<engine::RenderSystem>();
    render.SetDevice(device.get());
    auto& assets = world.GetSubsystem<engine::Assets>();
    std::vector<engine::LoadError> errors;
    ASSERT_TRUE(engine::LoadProjectSettings(assets, "project.json", world.project, errors));
    auto load = [&](const char* path) {
        engine::LoadContext ctx(path, errors);
        ctx.world = &world;
        ctx.assets = &assets;
        return assets.LoadTemplate(path, ctx);
    };
    engine::GameObject* queueTemplate = load("templates/skillballs/queueMobile.json");
    engine::GameObject* vignetteTemplate = load("templates/camera/vignette.json");
    ASSERT_TRUE(queueTemplate && vignetteTemplate) << (errors.empty() ? "" : errors[0].ToString());

    world.CreateObject("Main Camera").AddComponent<engine::Camera>().backgroundColor = {0.16f, 0.18f, 0.24f, 1};
    auto& hud = world.CreateObject("HUD");
    hud.AddComponent<engine::Canvas>();
    auto& queue = *world.Instantiate(*queueTemplate, &hud).GetComponent<game::SpawnerMobile>();
    auto& vignette = *world.Instantiate(*vignetteTemplate).GetComponentInChildren<game::LowHealthVignette>();
    for (int i = 0; i < 60 * 6; ++i) world.Tick(1.0f / 60);  // three batches of two, slid into place

    ASSERT_EQ(queue.balls().size(), 6u);
    const std::set<std::string> kinds{"slash", "stand", "jab", "ding", "solidStone"};
    for (auto* ball : queue.balls()) EXPECT_TRUE(kinds.count(ball->tag)) << ball->tag;

    queue.combo = 1;           // the guard-combo notice shows above the row
    vignette.intensity = 0.3f;  // and the low-health edge darkens the screen
    world.Tick(1.0f / 60);
    render.DrawFrame();
    if (const char* folder = std::getenv("RIPOSTE_TEST_PICTURES")) {
        std::string error;
        EXPECT_TRUE(device->SavePng(std::string(folder) + "/queue.png", error)) << error;
    }

    // Slot i sits 120 reference pixels (80 output pixels) left of the last, from x = 1000.
    const float scale = 1280.0f / 1920.0f;
    for (size_t i = 0; i < 6; ++i) {
        const int x = static_cast<int>((1500.0f - 120.0f * i) * scale), y = static_cast<int>(720 - 115 * scale);
        const engine::Rect r = queue.balls()[i]->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_NEAR(r.center().x, x, 1.0f) << i;
        EXPECT_NEAR(r.center().y, y, 1.0f) << i;
        const Rgb inside = ReadPixel(*device, x + 16, y + 10);  // on the ball (72 pixels across)
        EXPECT_GT(inside.r + inside.g + inside.b, 200) << "slot " << i;
    }
    const Rgb empty = ReadPixel(*device, static_cast<int>((1500.0f - 120.0f * 8) * scale), static_cast<int>(720 - 115 * scale));
    EXPECT_LT(empty.r + empty.g + empty.b, 200);
}

}  // namespace
