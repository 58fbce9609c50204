// The shipped sandbox scene: loads from content, draws the expected picture headless, and its
// widgets are wired (the slider drives the health bar, the button clicks a sound).
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderSystem.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// One pixel's colour channels, each 0 to 255.
struct Rgb {
    int r, g, b;
};

// Reads a single pixel back from the renderer. RGB888 is a packed 32-bit format, so on a
// little-endian machine the bytes lie blue, green, red, unused, and the result takes them in
// reverse.
Rgb ReadPixel(RenderDevice& device, int x, int y) {
    Uint8 p[4];
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(device.sdl(), &r, SDL_PIXELFORMAT_RGB888, p, 4);
    return {p[2], p[1], p[0]};
}

// One world serves the whole test: the drag and the click start from the state the first drawn
// frame left.
TEST(SandboxScene, DrawsAndItsWidgetsAnswerThePointer) {
    World world;
    auto device = RenderDevice::CreateHeadless(1280, 720);
    world.GetSubsystem<RenderSystem>().SetDevice(device.get());
    auto& input = world.GetSubsystem<InputSystem>();
    std::vector<LoadError> errors;
    ASSERT_TRUE(LoadProjectSettings(world.GetSubsystem<Assets>(), "project.json", world.project, errors));
    Scene* scene = world.GetSubsystem<SceneManager>().LoadSceneNow("scenes/sandbox.json", LoadSceneMode::Single, errors);
    // The empty check keeps errors[0] from being read when a load fails without reporting an
    // error.
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0].ToString());
    world.Tick(1.0f / 60);
    auto& render = world.GetSubsystem<RenderSystem>();
    render.DrawFrame();

    struct Spot {
        int x, y;
        Rgb expected;
        const char* what;
    };
    // The knob is grabbed at x 708 further down, so x 500 lies on the filled side of the slider
    // and x 800 on the bare track.
    for (const Spot& s : {Spot{640, 300, {0x1a, 0x1f, 0x2e}, "background"},
                          Spot{500, 560, {0x5c, 0x8f, 0xf0}, "slider fill"},
                          Spot{800, 560, {0x0d, 0x0f, 0x17}, "slider track"},
                          Spot{330, 57, {0x0d, 0x0f, 0x17}, "empty part of the health bar"}}) {
        Rgb c = ReadPixel(*device, s.x, s.y);
        EXPECT_EQ(c.r, s.expected.r) << s.what;
        EXPECT_EQ(c.g, s.expected.g) << s.what;
        EXPECT_EQ(c.b, s.expected.b) << s.what;
    }
    // These spots are held to loose bounds between channels instead of exact colours.
    Rgb health = ReadPixel(*device, 100, 57), floor = ReadPixel(*device, 640, 420), boss = ReadPixel(*device, 880, 300);
    EXPECT_GT(health.r, 150);  // red bar, 65 % full
    EXPECT_LT(health.g, 100);
    EXPECT_GT(floor.r, floor.b);  // brown
    EXPECT_GT(boss.r, boss.g + 60);  // the tinted boss

    // Dragging the knob to the left end empties the bar; clicking the button plays its sound.
    auto frame = [&](std::initializer_list<SDL_Event> events) {
        // Events go in before the tick so that this frame handles them; each call is one frame,
        // which keeps press, drag and release apart.
        for (const SDL_Event& e : events) input.Inject(e);
        world.Tick(1.0f / 60);
    };
    // The motion comes before the press, so the pointer is already on the knob when the button
    // goes down.
    frame({input_events::MouseMotion({708, 560}), input_events::MouseButton(SDL_BUTTON_LEFT, true, {708, 560})});
    frame({input_events::MouseMotion({300, 560})});
    frame({input_events::MouseButton(SDL_BUTTON_LEFT, false, {300, 560})});
    // The picture must be drawn again before it is read. The pixel at x 100 was red; now its red
    // is 0x0d, the same as the empty part measured at x 330.
    render.DrawFrame();
    Rgb emptied = ReadPixel(*device, 100, 57);
    EXPECT_EQ(emptied.r, 0x0d);
    auto* click = world.Find("Canvas/StartButton")->GetComponent<AudioSource>();
    ASSERT_NE(click, nullptr);
    // Silence after the drag shows that the sound heard below comes from the button's own click.
    EXPECT_FALSE(click->isPlaying());
    frame({input_events::MouseMotion({640, 648}), input_events::MouseButton(SDL_BUTTON_LEFT, true, {640, 648})});
    frame({input_events::MouseButton(SDL_BUTTON_LEFT, false, {640, 648})});
    EXPECT_TRUE(click->isPlaying());
}

}  // namespace
}  // namespace engine
