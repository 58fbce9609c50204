#pragma once
// GameWindow: plays the game in a desktop window (or a browser page). Each frame takes the real
// time since the last one and ticks the world with it (the world clamps long frames); the world's
// render phase draws and shows the picture. The window is fullscreen or not as the "fullscreen"
// setting says (game/settings), applied as each world starts and whenever it changes; F11 and
// Alt+Enter flip that setting, so the settings screen shows it and the next start keeps it (in
// the replay viewer they flip the window alone). F12 saves a screenshot to the pictures folder;
// closing the window, or the game asking to quit (World::RequestQuit), ends the run, and with
// `printFrameStats` prints how long its frames took.
//
// Every battle is a fight of its own: when the game asks for the battle scene, the window ends
// the world and opens the battle in a new one with a fresh seed (WorldOpener, as `--scene battle`
// does), so a recording from that world's first frame — each input and each frame's real length
// as the world used it — plays the fight again exactly, anywhere. Recording is on unless the
// stored setting "recordReplays" is 0; the files go to the player's replays folder (ReplayFiles,
// the newest 20 kept); a recording ends as the fight's game-over panel shows (or the battle goes).
// The game's "watchAgain" request opens the fight just played in the replay
// viewer, "replays" the list of recorded fights; the viewer's "take over here" hands its world
// back to live play, recorded as a new fight that starts with the replayed part.
#include "app/FrameStats.hpp"
#include "app/ReplayFiles.hpp"
#include "app/ReplayViewer.hpp"
#include "app/WorldOpener.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/render/Window.hpp"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {
class GameOver;
}

namespace app {

class GameWindow {
public:
    struct Setup {
        WorldOpener opener;           // how each battle's world and the viewer's are made
        bool printFrameStats = false;
        bool recordBattles = true;    // off for the bot, which lives in the world it started in
        std::string replay;           // open the viewer on this replay instead of playing
    };
    /// The battle: the scene each fight is recorded in.
    static constexpr const char* kBattleScene = "Battle";
    static constexpr const char* kMenuScene = "Menu";

    /// Plays `world` (already on its first scene; null with `setup.replay`).
    GameWindow(std::unique_ptr<engine::World> world, Setup setup);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Opens the window and runs until it is closed; returns the process exit code.
    int Run();

    /// Plays on `device` (the window's; tests give a headless one); false when the first world
    /// or replay cannot be opened.
    bool Start(engine::RenderDevice& device);
    /// One frame of `seconds` real seconds: the world (or the viewer) runs, draws and shows it.
    void Frame(double seconds);
    /// Ends the recording and lets go of the device.
    void Stop();

    bool running() const { return running_; }
    engine::World* world() const { return world_.get(); }
    ReplayViewer* viewer() const { return viewer_.get(); }
    /// The file of the fight recorded last (or now); empty when none.
    const std::string& lastRecording() const { return lastRecording_; }
    const ReplayFiles& replayFiles() const { return files_; }

private:
    // The live world and the window.
    void Attach(bool freshWorld);
    void Detach();
    void EndWorld();
    void OnEvent(const SDL_Event& event);
    void OnSettingChanged(std::string_view key);
    bool WindowKey(const SDL_Event& event);
    void AfterWorldFrame();
    // Worlds the window opens. True when the scene opened; a scene that cannot be opened leads
    // back to the menu with the scene loader's notice (false), or ends the window without one.
    bool OpenWorld(uint64_t seed, const std::string& sceneName);
    uint64_t NewSeed();
    // Recordings.
    void StartRecording(const std::string& sceneName, const engine::InputRecording* earlier);
    void FinishRecording();
    bool FightOver() const;
    // The viewer.
    void OpenViewer(const std::string& replay);
    void OpenReplayList();
    void ViewerFrame(double seconds);

    Setup setup_;
    ReplayFiles files_;
    std::unique_ptr<engine::World> world_;    // the world playing live; null while the viewer shows
    std::unique_ptr<ReplayViewer> viewer_;
    std::unique_ptr<engine::InputRecorder> recorder_;
    std::string lastRecording_;
    std::vector<engine::Ref<game::GameOver>> panels_;  // the recorded battle's game-over panels
    std::unique_ptr<engine::Window> window_;
    engine::RenderDevice* device_ = nullptr;
    FrameStats frames_;
    bool running_ = false;
    bool battleAsked_ = false;  // the game asked for the battle in this frame
    uint64_t seeds_ = 0;        // battles opened so far, mixed into the next seed
    Uint64 last_ = 0;           // performance counter at the last frame
    bool shown_ = false;        // the first frame is on the screen
    std::string pendingShot_;   // F12 in the viewer: saved with its next picture
    static constexpr double kWriteOutSeconds = 5.0;  // the page: a recording written out this often
    double sinceWriteOut_ = 0.0;                     // real seconds
};

}  // namespace app
