#include "engine/render/Window.hpp"

#include "engine/core/Cpus.hpp"
#include "engine/core/Log.hpp"

#include <string>

namespace engine {

namespace {

// Without a display SDL falls back to a video driver that shows nothing, where a window would run
// unseen for ever. Such a driver serves only when it is asked for by name (the tests' dummy).
bool ShowsNothingUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || SDL_strcasecmp(asked, driver) != 0;
}

// Mesa's software rasteriser (llvmpipe: what draws where there is no GPU driver) starts one
// thread per CPU and shares each frame's tiles between them. With no more threads than CPUs,
// anything else that runs meanwhile (the display server taking the last frame) leaves a thread
// waiting for a CPU after the others are done: on two CPUs one frame in six took twice as long.
// Twice as many threads take the tiles in finer turns and the frames even out. The player's own
// setting stands; other drivers never read it.
void AskSoftwareRasterThreads() {
#ifndef __EMSCRIPTEN__
    SDL_setenv("LP_NUM_THREADS", std::to_string(2 * AllowedCpus()).c_str(), /*overwrite=*/0);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, bool vsync) {
    AskSoftwareRasterThreads();  // before the video driver loads its GL driver
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Errorf("window: no video: {}", SDL_GetError());
        return nullptr;
    }
    if (ShowsNothingUnasked()) {
        Log::Error("window: no display to show it on (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // In a page the canvas is drawn at the screen's pixel density (the runtime caps it at 2), not
    // at the page's CSS pixels, which are soft on a phone; the input system turns the page's
    // points into those pixels.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        Log::Errorf("window: cannot open: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto device = RenderDevice::CreateForWindow(window, vsync);
    if (!device) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Making the renderer may re-create the window, which hides and shows it: the opening's own
    // window events are no news for the game (a "hidden" would read as the player leaving).
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return std::unique_ptr<Window>(new Window(window, std::move(device)));
}

Window::~Window() {
    device_.reset();  // the renderer goes before its window
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warningf("window: cannot switch fullscreen: {}", SDL_GetError());
}

bool Window::IsFullscreenKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    SDL_Keycode key = event.key.keysym.sym;
    bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
    return key == SDLK_F11 || altEnter;
}

}  // namespace engine
