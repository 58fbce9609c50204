#pragma once
// ReplayViewer: watches a recorded fight in the window. The fight plays again in a world of its
// own, made as the battle was made (WorldOpener) and fed the recording's inputs with each frame's
// recorded length, so it is the fight as it was, HUD and all; live input never reaches it.
//
// Play, pause, one frame on (or back), five speeds (0.25× … 4×, on real time), seek anywhere:
// going back re-simulates from the start without drawing, going on simulates up to there. The
// timeline under the picture marks the fight's moments, found by playing the whole fight once
// as it opens and reading its trace: hits, parries, stone-form blocks, freezes, knock-outs,
// deaths. Clicking the bar seeks to that frame; clicking a moment seeks half a second before it.
// "Take over here" hands the world, at the frame shown, to the player (the window records the
// rest as a fight of its own); a bot's fight (--autoplay) plays with its bot and is only watched.
// It also lists the player's recorded fights to pick one.
//
// Keys: Space play/pause, → or . one frame on, ← or , one frame back, 1–5 the speeds, Home the
// start, T take over, Esc back. Mouse and touch press the buttons and the bar.
#include "app/WorldOpener.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputRecording.hpp"
#include "engine/render/RenderDevice.hpp"

#include <SDL.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace app {

class ReplayViewer {
public:
    /// A moment of the fight on the timeline: the frame its record was written in.
    struct Moment {
        enum class Kind { Hit, Parry, Stone, Freeze, KnockOut, Death };
        long frame = 0;
        Kind kind = Kind::Hit;
        std::string who;  // the fighter it happened to (the one struck, frozen, fallen)
    };
    static constexpr std::array<float, 5> kSpeeds = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    /// Clicking a moment starts this many real seconds before it (to see it coming).
    static constexpr double kLeadSeconds = 0.5;

    /// What the viewer asks of the window after a frame.
    enum class Request { None, Back, TakeOver };

    explicit ReplayViewer(WorldOpener opener) : opener_(std::move(opener)) {}
    ~ReplayViewer();
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;

    /// Opens the fight in `path`: read with every check (size, ranges, version), refused when it
    /// was recorded on other content or its scene does not open; its moments found; paused at
    /// frame 1 (the first picture the player saw). False with error() set.
    bool Open(const std::string& path);
    /// Shows the list of `files` (newest first) to pick a fight from.
    void ShowList(std::vector<std::filesystem::path> files);

    // --- what the window calls each frame ---
    /// A window event (mouse, touch, keys); `width`×`height` is the window's drawing size.
    void HandleEvent(const SDL_Event& event, int width, int height);
    /// Plays on by `realSeconds` × the speed (at most a few frames' worth per call).
    void Advance(double realSeconds);
    /// Draws the fight as it stands and the viewer's controls into `device` (not presented).
    void Draw(engine::RenderDevice& device);
    Request TakeRequest() { return std::exchange(request_, Request::None); }

    // --- controls ---
    void Play();
    void Pause() { playing_ = false; }
    void Step(long frames);
    void SetSpeed(size_t index);
    /// Stands at `frame` (1 … frames(), 0 of a fight with none): the fight as it was after that
    /// many frames.
    void Seek(long frame);
    /// Hands the fight's world at the current frame to live play (the recording's input stops,
    /// whatever it held is let go, devices polled again); the viewer has no fight afterwards.
    std::unique_ptr<engine::World> TakeWorld();

    bool listing() const { return !fight_; }
    bool playing() const { return playing_; }
    float speed() const { return kSpeeds[speed_]; }
    long frame() const { return frame_; }
    long frames() const { return recording_.frames; }
    const engine::InputRecording& recording() const { return recording_; }
    const std::string& path() const { return path_; }
    const std::vector<Moment>& moments() const { return moments_; }
    const std::string& error() const { return error_; }
    engine::World* world() const { return world_.get(); }

private:
    struct Button {
        SDL_Rect rect;
        std::string label;
        int action;
        bool lit = false;  // the speed chosen, the playing state
    };
    struct Layout {
        SDL_Rect bar{};        // the timeline
        std::vector<Button> buttons;
        double scale = 1.0;    // of the controls' widths and letters (below 1 in a narrow window)
    };
    static constexpr int kPanelHeight = 160;  // the controls' panel at the bottom, window pixels
    // The width the row of controls takes at full size; a narrower window (a phone's browser)
    // gets the whole row, scaled down to fit.
    static constexpr int kControlsWidth = 1242;
    Layout MakeLayout(int width, int height) const;
    void Press(int action);
    void Click(int x, int y, int width, int height);

    // The recorded fight's scene in `world` (and the bot of a bot's fight); false with `errors`.
    bool PlaceFight(engine::World& world, std::vector<engine::LoadError>& errors) const;
    // A fresh world after the fight's first frame; false with error_ set.
    bool Restart();
    void TickOne();
    bool FindMoments();
    double SecondsAt(long frame) const;  // real seconds of the fight before `frame`
    long FrameAt(double seconds) const;

    void DrawFight(engine::RenderDevice& device);
    void DrawControls(engine::RenderDevice& device);
    void DrawList(engine::RenderDevice& device);

    WorldOpener opener_;
    std::string path_;
    std::string scenePath_;
    engine::InputRecording recording_;
    std::unique_ptr<engine::World> world_;
    bool fight_ = false;            // a fight is open (else the list shows)
    long frame_ = 0;                // frames of the fight simulated in world_
    bool playing_ = false;
    size_t speed_ = 2;              // 1×
    double owed_ = 0.0;             // real seconds of playback not yet simulated
    std::vector<double> startOf_;   // real seconds of the fight before each frame (and the end)
    std::vector<Moment> moments_;
    std::string error_;
    Request request_ = Request::None;
    int mouseX_ = -1, mouseY_ = -1;

    struct Entry {
        std::filesystem::path file;
        std::string label;
        bool playable = false;
    };
    std::vector<Entry> list_;
    size_t listTop_ = 0;            // the first row shown
};

}  // namespace app
