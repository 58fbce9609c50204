#pragma once
// Window: the game's desktop window with its accelerated renderer. Resizable (1280×720 at
// first), vsync on; the window or desktop fullscreen (F11 and Alt+Enter are the keys for it,
// which the game answers through its settings). On a software rasteriser it asks for twice as
// many drawing threads as the process has CPUs (the player's own LP_NUM_THREADS stands).
#include "engine/render/RenderDevice.hpp"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

class Window {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    /// Opens the window (starts SDL's video subsystem); null with a logged error when it fails or
    /// when there is no display to show it on.
    static std::unique_ptr<Window> Open(const std::string& title, int width = kDefaultWidth, int height = kDefaultHeight,
                                        bool vsync = true);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    RenderDevice& device() const { return *device_; }

    bool fullscreen() const;
    void SetFullscreen(bool on);
    /// The fullscreen keys (F11, Alt+Enter) pressed: true for their key-down, not for repeats.
    static bool IsFullscreenKey(const SDL_Event& event);

private:
    Window(SDL_Window* window, std::unique_ptr<RenderDevice> device) : window_(window), device_(std::move(device)) {}

    SDL_Window* window_;
    std::unique_ptr<RenderDevice> device_;
};

}  // namespace engine
