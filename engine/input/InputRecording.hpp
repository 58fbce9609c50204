#pragma once
// InputRecording: every input event of a run with the frame it was handled in, the real length of
// every frame, and what is needed to start the same run again (seed, scene, the content it ran
// on, the screen size). Feeding the events back at their frames with the same frame lengths
// (InputReplay) reproduces the run exactly, since the world draws all its chance from the seed.
//
// The file is JSON lines: a header, then for each frame its events and a frame record closing it,
// and an end record.
//
//   {"format":"riposte-replay","version":2,"seed":7,"scene":"Battle","autoplay":false,
//    "frameSeconds":0.016666668,"content":"3f9a…","screen":[1280,720],"host":"desktop",
//    "settings":{"touchSize":100,…},"controls":[{"action":"PlayerInput/Jump","part":"",
//    "binding":"<Keyboard>/w","device":"keyboard","control":"<Keyboard>/k"}]}
//
// A bot's run adds its profile to the header ("bot":"casual" after "autoplay"); a header
// without one replays with the bot's default profile.
//   {"frame":12,"type":"keydown","scancode":4,"sym":97,"mod":0,"repeat":0,"state":1}
//   {"tick":12}                       frame 12 lasted frameSeconds
//   {"tick":13,"seconds":0.017312}    frame 13 lasted 17.312 ms (a window's frame)
//   {"end":true,"frames":600}
//
// The recorder flushes each frame record as the frame ends, so a run cut short by a crash or a
// kill leaves a file that reads up to its last whole frame (`cutShort`); its events after that
// record are dropped. Version 1 files (no frame records, no content digest, 1280×720) still read:
// every frame lasts frameSeconds, and they must end with their end record.
//
// Frames count from 0, the first frame of the world (Time::frameCount() while it runs).
#include "engine/input/BindingOverride.hpp"

#include <SDL2/SDL_events.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct RecordedEvent {
    long frame = 0;
    SDL_Event event{};
};

class InputRecording {
public:
    static constexpr int kVersion = 2;
    static constexpr int kOldestVersion = 1;
    static constexpr std::string_view kFormat = "riposte-replay";
    /// What a file may hold: a day of play, frames of 1 ms to 1 s, and at most 64 MiB of text
    /// (a few hundred thousand events). Anything beyond is refused, not run.
    static constexpr double kMaxRunSeconds = 24 * 60 * 60;
    static constexpr double kMinFrameSeconds = 0.001;
    static constexpr double kMaxFrameSeconds = 1.0;
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;
    static constexpr int kMaxScreenSide = 16384;
    static constexpr size_t kMaxContentDigest = 64;  // hex digits

    uint64_t seed = 0;
    std::string scene;                  // as the run was asked for it ("battle"); empty: none
    bool autoplay = false;              // the bot played (it plays again in the replay)
    std::string bot;                    // the bot's profile ("casual"); empty: the default one
    float frameSeconds = 1.0f / 60.0f;  // real seconds of a frame, unless its frame record says
    /// The digest of the content the run played on (ContentDigest); empty: not known (version 1).
    std::string content;
    int screenWidth = 1280, screenHeight = 720;  // the input system's screen size at the start
    /// The host that answered the publisher elements: "desktop" (the window's) or empty (none,
    /// headless runs). A replay is played with the same host, since its answers are part of the run.
    std::string host;
    static constexpr std::string_view kDesktopHost = "desktop";
    /// The player's settings the run started with (key, value: touch sizes and the like, which
    /// the fight plays by); empty: the game's defaults. At most kMaxSettings, keys of
    /// kMaxSettingKey letters, digits or '_', values finite within ±1e6.
    std::vector<std::pair<std::string, float>> settings;
    static constexpr size_t kMaxSettings = 64;
    /// The player's own controls the run was played with (the input system's binding overrides);
    /// empty: the content's. At most kMaxControls, each text at most kMaxControlText bytes.
    std::vector<BindingOverride> controls;
    static constexpr size_t kMaxControls = 256;
    static constexpr size_t kMaxControlText = 200;
    static constexpr size_t kMaxSettingKey = 64;
    std::vector<RecordedEvent> events;  // in frame order
    /// Real seconds of each frame; empty (version 1): every frame lasts frameSeconds.
    std::vector<float> frameLengths;
    long frames = 0;                    // frames the run lasted (read: up to its last whole frame)
    bool cutShort = false;              // the end record is missing: the run stopped unfinished
    int version = kVersion;             // the format it was read in

    /// Real seconds of `frame` as the run lived it.
    float FrameSeconds(long frame) const {
        return frame >= 0 && static_cast<size_t>(frame) < frameLengths.size() ? frameLengths[frame] : frameSeconds;
    }

    /// True for the events a recording keeps: what the input system reads (keys, mouse, fingers,
    /// gamepads, window size). Others (quit, text) are not input of the fight.
    static bool Records(const SDL_Event& event);

    /// The lines of the file, each without its line end.
    std::string HeaderLine() const;
    static std::string EventLine(long frame, const SDL_Event& event);
    /// The record closing `frame`, which lasted `seconds` (the header's frameSeconds: no length).
    std::string TickLine(long frame, float seconds) const;
    static std::string EndLine(long frames);

    /// Reads the recording in `path`, a regular file (not a folder, FIFO or device). On failure
    /// returns false with `error` saying which file, which line and what was wrong
    /// ("fight.replay:3: …"): every value is checked against the range SDL gives it and the
    /// limits above, and unknown members are refused. A version 2 file cut short reads up to its
    /// last whole frame, with `cutShort` set; one cut before its first frame ended is refused.
    static bool Read(const std::string& path, InputRecording& out, std::string& error);
    /// As Read, from the file's text; `name` stands for the file in messages.
    static bool Parse(std::string_view text, std::string_view name, InputRecording& out, std::string& error);
};

}  // namespace engine
