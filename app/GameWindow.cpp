#include "app/GameWindow.hpp"

#include "app/Screenshot.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderSystem.hpp"

namespace app {

int GameWindow::Run() {
    window_ = engine::Window::Open("Riposte");
    if (!window_) return 1;
    auto& render = world_.GetSubsystem<engine::RenderSystem>();
    auto& input = world_.GetSubsystem<engine::InputSystem>();
    render.SetDevice(&window_->device());
    input.SetScreenSize(window_->device().width(), window_->device().height());
    input.onEvent.Add(this, &GameWindow::OnEvent);
    world_.headless = false;

    running_ = true;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (running_) {
        Uint64 now = SDL_GetPerformanceCounter();
        world_.Tick(static_cast<float>((now - last) / frequency));  // real seconds
        last = now;
    }

    input.onEvent.Remove(this, &GameWindow::OnEvent);
    render.SetDevice(nullptr);
    world_.headless = true;
    window_.reset();
    return 0;
}

void GameWindow::OnEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        running_ = false;
        return;
    }
    if (window_->HandleEvent(event)) return;
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F12) {
        std::string path = NewScreenshotPath();
        if (!path.empty()) world_.GetSubsystem<engine::RenderSystem>().RequestScreenshot(path);
    }
}

}  // namespace app
