#include "app/GameWindow.hpp"

#include "app/Screenshot.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/settings/GameSettings.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>

namespace app {

int GameWindow::Run() {
    window_ = engine::Window::Open("Riposte");
    if (!window_) return 1;
    auto& render = world_.GetSubsystem<engine::RenderSystem>();
    auto& input = world_.GetSubsystem<engine::InputSystem>();
    render.SetDevice(&window_->device());
    input.SetScreenSize(window_->device().width(), window_->device().height());
    input.onEvent.Add(this, &GameWindow::OnEvent);
    auto& settings = game::GameSettings::Of(world_);
    settings.onChanged.Add(this, &GameWindow::OnSettingChanged);
#ifndef __EMSCRIPTEN__
    // A page may go fullscreen only from the player's own gesture, so there it starts windowed.
    window_->SetFullscreen(settings.On(game::setting_keys::kFullscreen));
#endif
    world_.headless = false;

    running_ = true;
    last_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    // The browser shows a frame only when the page hands control back: it calls Frame once per
    // animation frame from here on, and Run never returns.
    emscripten_set_main_loop_arg([](void* self) { static_cast<GameWindow*>(self)->Frame(); }, this, 0, 1);
#else
    while (running_) Frame();
#endif
    if (printFrameStats_) std::printf("%s\n", frames_.Summary().c_str());

    input.onEvent.Remove(this, &GameWindow::OnEvent);
    settings.onChanged.Remove(this, &GameWindow::OnSettingChanged);
    settings.Store();
    render.SetDevice(nullptr);
    world_.headless = true;
    window_.reset();
    return 0;
}

void GameWindow::Frame() {
    Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());  // real time
    if (shown_) frames_.Add(seconds);  // the first frame (start-up) is left out
    world_.Tick(static_cast<float>(seconds));
    last_ = now;
    if (world_.quitRequested()) running_ = false;  // the game's own exit (the menu's exit button)
#ifdef __EMSCRIPTEN__
    if (!shown_) EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););  // the page's loading bar goes
    if (!running_) {
        // A page cannot close itself: the game stops and the page offers to start it again.
        emscripten_cancel_main_loop();
        EM_ASM(if (Module.onQuit) Module.onQuit(););
    }
#endif
    shown_ = true;
}

void GameWindow::OnEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        running_ = false;
        return;
    }
    if (engine::Window::IsFullscreenKey(event)) {
        game::GameSettings& settings = game::GameSettings::Of(world_);
        settings.Set(game::setting_keys::kFullscreen, settings.On(game::setting_keys::kFullscreen) ? 0.0f : 1.0f);
        return;
    }
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F12) {
        std::string path = NewScreenshotPath();
        if (!path.empty()) world_.GetSubsystem<engine::RenderSystem>().RequestScreenshot(path);
    }
}

void GameWindow::OnSettingChanged(std::string_view key) {
    if (key != game::setting_keys::kFullscreen || !window_) return;
    const bool on = game::GameSettings::Of(world_).On(key);
    if (window_->fullscreen() != on) window_->SetFullscreen(on);
}

}  // namespace app
