#include "engine/render/Window.hpp"

#include "engine/core/Cpus.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Where there is no display SDL falls back on its own to a driver that shows nothing (offscreen);
// here the dummy driver, named by hint only, stands for it.
TEST(Window, ADriverThatShowsNothingServesOnlyWhenAskedForByName) {
    const std::string asked = SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "";
    ::unsetenv("SDL_VIDEODRIVER");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    EXPECT_EQ(Window::Open("unseen", 320, 180, false), nullptr);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_NE(Window::Open("asked", 320, 180, false), nullptr);
    if (asked.empty()) ::unsetenv("SDL_VIDEODRIVER");
    else ::setenv("SDL_VIDEODRIVER", asked.c_str(), 1);
}

// A software rasteriser shares a frame between its threads more evenly when they outnumber the
// CPUs; a count the player set is theirs.
TEST(Window, AsksTheSoftwareRasteriserForTwiceTheCpusUnlessThePlayerChose) {
    const char* had = SDL_getenv("LP_NUM_THREADS");
    const std::string before = had ? had : "";
    ::unsetenv("LP_NUM_THREADS");
    EXPECT_NE(Window::Open("threads", 320, 180, false), nullptr);
    ASSERT_NE(SDL_getenv("LP_NUM_THREADS"), nullptr);
    EXPECT_EQ(std::string(SDL_getenv("LP_NUM_THREADS")), std::to_string(2 * AllowedCpus()));
    ::setenv("LP_NUM_THREADS", "3", 1);
    EXPECT_NE(Window::Open("threads", 320, 180, false), nullptr);
    EXPECT_EQ(std::string(SDL_getenv("LP_NUM_THREADS")), "3");
    if (before.empty()) ::unsetenv("LP_NUM_THREADS");
    else ::setenv("LP_NUM_THREADS", before.c_str(), 1);
}

// Tests run with SDL's dummy video driver, which still makes windows and renderers.
TEST(Window, FullscreenKeysAreKnownAndScreenshotsSaveTheShownFrame) {
    auto window = Window::Open("test", 320, 180, false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->device().width(), 320);
    EXPECT_FALSE(window->fullscreen());
    window->SetFullscreen(true);
    EXPECT_TRUE(window->fullscreen());
    window->SetFullscreen(false);
    EXPECT_FALSE(window->fullscreen());

    SDL_Event f11 = input_events::Key(SDL_SCANCODE_F11, true);
    f11.key.keysym.sym = SDLK_F11;
    EXPECT_TRUE(Window::IsFullscreenKey(f11));
    SDL_Event altEnter = input_events::Key(SDL_SCANCODE_RETURN, true);
    altEnter.key.keysym.sym = SDLK_RETURN;
    SDL_Event enter = altEnter;
    altEnter.key.keysym.mod = KMOD_LALT;
    EXPECT_FALSE(Window::IsFullscreenKey(enter));  // Enter alone is the game's
    EXPECT_TRUE(Window::IsFullscreenKey(altEnter));
    SDL_Event repeat = f11;
    repeat.key.repeat = 1;
    EXPECT_FALSE(Window::IsFullscreenKey(repeat));

    World world;
    world.headless = false;
    auto& render = world.GetSubsystem<RenderSystem>();
    render.SetDevice(&window->device());
    world.CreateObject("Camera").AddComponent<Camera>().backgroundColor = {0, 1, 0, 1};
    std::string path = ::testing::TempDir() + "riposte_window_test.png";
    render.RequestScreenshot(path);
    world.Tick(1.0f / 60);
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // The dummy driver's fullscreen leaves its display size behind: the shot is the output's.
    EXPECT_EQ(shot->w, window->device().width());
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    const Uint8* p = static_cast<const Uint8*>(rgb->pixels) + rgb->h / 2 * rgb->pitch + rgb->w / 2 * 3;
    EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{0, 255, 0}));
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(shot);
    std::remove(path.c_str());
    render.SetDevice(nullptr);
}

}  // namespace
}  // namespace engine
