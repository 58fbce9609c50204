#pragma once
// GameWindow: plays a world in a desktop window. Each frame takes the real time since the last
// one (the world clamps long frames) and ticks the world, whose render phase draws and shows the
// picture. The window is fullscreen or not as the "fullscreen" setting says (game/settings),
// applied at the start and whenever it changes; F11 and Alt+Enter flip that setting, so the
// settings screen shows it and the next start keeps it. F12 saves a screenshot to the pictures folder;
// closing the window, or the game asking to quit (World::RequestQuit), ends the run, and with
// `printFrameStats` prints how long its frames took.
#include "app/FrameStats.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Window.hpp"

#include <SDL.h>

#include <memory>
#include <string_view>

namespace app {

class GameWindow {
public:
    explicit GameWindow(engine::World& world, bool printFrameStats = false) : world_(world), printFrameStats_(printFrameStats) {}
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Opens the window and runs until it is closed; returns the process exit code.
    int Run();

private:
    /// Ticks the world by the real time since the last frame.
    void Frame();
    void OnEvent(const SDL_Event& event);
    void OnSettingChanged(std::string_view key);

    engine::World& world_;
    bool printFrameStats_;
    FrameStats frames_;
    std::unique_ptr<engine::Window> window_;
    bool running_ = false;
    Uint64 last_ = 0;     // performance counter at the last frame
    bool shown_ = false;  // the first frame is on the screen
};

}  // namespace app
