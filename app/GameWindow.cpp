#include "app/GameWindow.hpp"

#include "app/Screenshot.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/flow/SceneLoader.hpp"
#include "game/screens/GameOver.hpp"
#include "game/settings/GameSettings.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <random>

namespace app {

namespace {

// The page keeps the player's files in the browser's storage once it is told to write them out.
void PersistUserFiles() {
#ifdef __EMSCRIPTEN__
    EM_ASM(if (Module.persistUserFiles) Module.persistUserFiles(););
#endif
}

}  // namespace

GameWindow::GameWindow(std::unique_ptr<engine::World> world, Setup setup)
    : setup_(std::move(setup)),
      files_(setup_.opener.userFolder.empty() ? engine::Settings::UserFolder() : setup_.opener.userFolder),
      world_(std::move(world)) {}

GameWindow::~GameWindow() { Stop(); }

int GameWindow::Run() {
    window_ = engine::Window::Open("Riposte");
    if (!window_) return 1;
    if (!Start(window_->device())) return 2;
    last_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    // The browser shows a frame only when the page hands control back: it calls the frame once
    // per animation frame from here on, and Run never returns.
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* w = static_cast<GameWindow*>(self);
            const Uint64 now = SDL_GetPerformanceCounter();
            w->Frame(static_cast<double>(now - w->last_) / static_cast<double>(SDL_GetPerformanceFrequency()));
            w->last_ = now;
        },
        this, 0, 1);
#else
    while (running_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        Frame(static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency()));  // real time
        last_ = now;
    }
#endif
    if (setup_.printFrameStats) std::printf("%s\n", frames_.Summary().c_str());
    Stop();
    window_.reset();
    return 0;
}

bool GameWindow::Start(engine::RenderDevice& device) {
    device_ = &device;
    running_ = true;
    if (!setup_.replay.empty()) {
        viewer_ = std::make_unique<ReplayViewer>(setup_.opener);
        if (!viewer_->Open(setup_.replay)) {
            engine::Log::Error(viewer_->error());
            return false;
        }
        return true;
    }
    if (!world_) return false;
    Attach(true);
    // A battle opened by hand (riposte --scene battle) is recorded like any other.
    const engine::SceneEntry* battle = world_->project.FindScene(kBattleScene);
    if (battle && engine::Time::frameCount() == 0 && world_->GetSubsystem<engine::SceneManager>().FindLoaded(battle->path))
        StartRecording(kBattleScene, nullptr);
    return true;
}

void GameWindow::Stop() {
    FinishRecording();
    if (world_) Detach();
    device_ = nullptr;
}

void GameWindow::Frame(double seconds) {
    if (shown_) frames_.Add(seconds);  // the first frame (start-up) is left out
#ifdef __EMSCRIPTEN__
    // The page's files reach the browser's storage only when written out: a closed tab keeps the
    // fight up to the last write-out (real time).
    if (recorder_ && (sinceWriteOut_ += seconds) >= kWriteOutSeconds) {
        sinceWriteOut_ = 0.0;
        PersistUserFiles();
    }
#endif
    if (viewer_) ViewerFrame(seconds);
    else if (world_) {
        world_->Tick(static_cast<float>(seconds));
        AfterWorldFrame();
    }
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

void GameWindow::AfterWorldFrame() {
    if (world_->quitRequested()) running_ = false;  // the game's own exit (the menu's exit button)
    if (recorder_ && FightOver()) FinishRecording();
    const std::string asked = world_->TakeRunnerRequest();
    if (battleAsked_) {
        battleAsked_ = false;
        if (OpenWorld(NewSeed(), kBattleScene)) StartRecording(kBattleScene, nullptr);
    } else if (asked == "watchAgain") {
        const std::string fight = lastRecording_;
        if (fight.empty()) engine::Log::Warning("no fight recorded to watch again");
        else {
            EndWorld();
            OpenViewer(fight);
        }
    } else if (asked == "replays") {
        EndWorld();
        OpenReplayList();
    }
}

void GameWindow::Attach(bool freshWorld) {
    world_->headless = false;
    auto& input = world_->GetSubsystem<engine::InputSystem>();
    if (freshWorld) input.SetScreenSize(device_->width(), device_->height());
    else if (input.screenSize() != engine::Vec2{static_cast<float>(device_->width()), static_cast<float>(device_->height())}) {
        // A world that has run (a replay taken over) learns the window's size as input, so the
        // recording of the rest keeps the change.
        SDL_Event resize{};
        resize.type = SDL_WINDOWEVENT;
        resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        resize.window.data1 = device_->width();
        resize.window.data2 = device_->height();
        input.Inject(resize);
    }
    input.onEvent.Add(this, &GameWindow::OnEvent);
    world_->GetSubsystem<engine::RenderSystem>().SetDevice(device_);
    auto& settings = game::GameSettings::Of(*world_);
    settings.onChanged.Add(this, &GameWindow::OnSettingChanged);
#ifndef __EMSCRIPTEN__
    // A page may go fullscreen only from the player's own gesture, so there it stays windowed.
    if (window_ && window_->fullscreen() != settings.On(game::setting_keys::kFullscreen))
        window_->SetFullscreen(settings.On(game::setting_keys::kFullscreen));
#endif
    // The battle opens in a world of its own (see the header); the bot's world keeps it in place.
    if (setup_.recordBattles)
        world_->sceneHandOff = [this](const std::string& path) {
            const engine::SceneEntry* battle = world_->project.FindScene(kBattleScene);
            if (!battle || battle->path != path) return false;
            battleAsked_ = true;
            return true;
        };
}

void GameWindow::Detach() {
    world_->GetSubsystem<engine::InputSystem>().onEvent.Remove(this, &GameWindow::OnEvent);
    auto& settings = game::GameSettings::Of(*world_);
    settings.onChanged.Remove(this, &GameWindow::OnSettingChanged);
    settings.Store();
    world_->GetSubsystem<engine::RenderSystem>().SetDevice(nullptr);
    world_->sceneHandOff = nullptr;
}

void GameWindow::EndWorld() {
    FinishRecording();
    if (!world_) return;
    Detach();
    world_.reset();  // before the next world is made: making one resets the clock
}

bool GameWindow::OpenWorld(uint64_t seed, const std::string& sceneName) {
    EndWorld();
    std::vector<engine::LoadError> errors;
    std::unique_ptr<engine::World> world = setup_.opener.Make(seed, errors);
    std::string path = sceneName;
    if (world) {
        // Traced as the scene loader's loads are (the page tells scene loads from these).
        path = WorldOpener::ScenePath(world->project, sceneName);
        RIPOSTE_TRACE("scene.load", "scene", path, "mode", "world");
        const bool placed = WorldOpener::PlaceScene(*world, path, errors);
        RIPOSTE_TRACE("scene.loaded", "scene", path, "succeeded", placed);
        if (!placed) world.reset();
    }
    if (!world) {
        engine::Assets::LogErrors(errors);
        // Back to the menu, whose scene loader logs it and shows the player its notice; without
        // a menu the game cannot go on.
        if (sceneName != std::string_view(kMenuScene)) OpenWorld(NewSeed(), kMenuScene);
        game::SceneLoader* loader = world_ ? world_->FindObjectOfType<game::SceneLoader>() : nullptr;
        if (loader) loader->ShowRefused(path);
        else engine::Log::Errorf("cannot open the scene \"{}\"", sceneName);
        if (!world_) running_ = false;
        return false;
    }
    world_ = std::move(world);
    Attach(true);
    return true;
}

uint64_t GameWindow::NewSeed() {
    // Each battle its own fight: the seed from the clock and a counter, kept in its recording.
    const auto now = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return now ^ (++seeds_ * 0x9e3779b97f4a7c15ull) ^ std::random_device{}();
}

bool GameWindow::FightOver() const {
    // The fight is over once its game-over panel is up, or when the battle has gone (the pause
    // panel's way to the menu): what follows is no part of it.
    for (const engine::Ref<game::GameOver>& panel : panels_)
        if (panel && panel->shown()) return true;
    const engine::SceneEntry* battle = world_->project.FindScene(kBattleScene);
    return !battle || !world_->GetSubsystem<engine::SceneManager>().FindLoaded(battle->path);
}

void GameWindow::StartRecording(const std::string& sceneName, const engine::InputRecording* earlier) {
    if (!setup_.recordBattles || !world_) return;
    if (!game::GameSettings::Of(*world_).On(game::setting_keys::kRecordReplays)) return;
    std::string error;
    const std::filesystem::path path = files_.NewPath(error);
    if (path.empty()) {
        engine::Log::Error(error);
        return;
    }
    engine::InputRecording header;
    header.scene = sceneName;
    if (setup_.opener.desktopHost) header.host = engine::InputRecording::kDesktopHost;
    for (const game::SettingSpec& spec : game::GameSettings::kSpecs)
        header.settings.emplace_back(spec.key, game::GameSettings::Of(*world_).Get(spec.key));
    if (earlier) {
        header.frameSeconds = earlier->frameSeconds;
        header.host = earlier->host;
        header.settings = earlier->settings;
    }
    recorder_ = std::make_unique<engine::InputRecorder>(*world_, path.string(), header, earlier);
    if (!recorder_->ok()) {
        engine::Log::Error(recorder_->error());
        recorder_.reset();
        return;
    }
    lastRecording_ = path.string();
    panels_.clear();
    for (game::GameOver* panel : world_->FindObjectsOfType<game::GameOver>(true)) panels_.emplace_back(panel);
    files_.KeepNewest(ReplayFiles::kKept);
    RIPOSTE_TRACE("replay.record", "file", lastRecording_, "seed", world_->seed(), "from", engine::Time::frameCount());
    PersistUserFiles();
}

void GameWindow::FinishRecording() {
    if (!recorder_) return;
    if (!recorder_->Finish()) engine::Log::Error(recorder_->error());
    recorder_.reset();
    PersistUserFiles();
}

void GameWindow::OpenViewer(const std::string& replay) {
    viewer_ = std::make_unique<ReplayViewer>(setup_.opener);
    if (!viewer_->Open(replay)) {
        engine::Log::Error(viewer_->error());
        viewer_->ShowList(files_.List());  // the list tells what went wrong
    }
}

void GameWindow::OpenReplayList() {
    viewer_ = std::make_unique<ReplayViewer>(setup_.opener);
    viewer_->ShowList(files_.List());
}

void GameWindow::ViewerFrame(double seconds) {
    // The viewer's world plays recorded input only: the window reads the devices itself.
    SDL_Event e;
    while (SDL_WasInit(SDL_INIT_EVENTS) && SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running_ = false;
        if (WindowKey(e)) continue;
        engine::InputSystem::ToOutputPixels(e);
        viewer_->HandleEvent(e, device_->width(), device_->height());
    }
    viewer_->Advance(seconds);
    device_->Clear(engine::Color::Black());
    viewer_->Draw(*device_);
    if (!pendingShot_.empty()) {
        std::string error;
        if (device_->SavePng(pendingShot_, error)) engine::Log::Infof("screenshot saved to {}", pendingShot_);
        else engine::Log::Errorf("screenshot {} failed: {}", pendingShot_, error);
        pendingShot_.clear();
    }
    device_->Present();
    device_->EndFrame();

    switch (viewer_->TakeRequest()) {
        case ReplayViewer::Request::None: break;
        case ReplayViewer::Request::Back:
            viewer_.reset();
            OpenWorld(NewSeed(), kMenuScene);
            break;
        case ReplayViewer::Request::TakeOver: {
            const engine::InputRecording recording = viewer_->recording();
            world_ = viewer_->TakeWorld();
            viewer_.reset();
            Attach(false);
            StartRecording(recording.scene, &recording);
            break;
        }
    }
}

bool GameWindow::WindowKey(const SDL_Event& event) {
    if (engine::Window::IsFullscreenKey(event)) {
        if (world_) {
            game::GameSettings& settings = game::GameSettings::Of(*world_);
            settings.Set(game::setting_keys::kFullscreen, settings.On(game::setting_keys::kFullscreen) ? 0.0f : 1.0f);
        } else if (window_) {
            window_->SetFullscreen(!window_->fullscreen());
        }
        return true;
    }
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F12) {
        std::string path = NewScreenshotPath();
        if (path.empty()) return true;
        if (viewer_) pendingShot_ = path;
        else world_->GetSubsystem<engine::RenderSystem>().RequestScreenshot(path);
        return true;
    }
    return false;
}

void GameWindow::OnSettingChanged(std::string_view key) {
    if (key != game::setting_keys::kFullscreen || !window_ || !world_) return;
    const bool on = game::GameSettings::Of(*world_).On(key);
    if (window_->fullscreen() != on) window_->SetFullscreen(on);
}

void GameWindow::OnEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        running_ = false;
        return;
    }
    WindowKey(event);
}

}  // namespace app
