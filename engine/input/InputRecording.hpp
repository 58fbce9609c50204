#pragma once
// InputRecording: every input event of a run with the frame it was handled in, and what is needed
// to start the same run again (seed, scene, frame length). Feeding the events back at their frames
// (InputReplay) reproduces the run exactly, since the world draws all its chance from the seed.
//
// The file is JSON lines: a header, one line per event, an end record. The end record tells a
// whole recording from one cut short by a crash or a full disk.
//
//   {"format":"riposte-replay","version":1,"seed":7,"scene":"battle","autoplay":false,"frameSeconds":0.016666668}
//   {"frame":12,"type":"keydown","scancode":4,"sym":97,"mod":0,"repeat":0,"state":1}
//   {"end":true,"frames":600}
//
// Frames count from 0, the first frame of the world (Time::frameCount() while it runs).
#include <SDL2/SDL_events.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RecordedEvent {
    long frame = 0;
    SDL_Event event{};
};

class InputRecording {
public:
    static constexpr int kVersion = 1;
    static constexpr std::string_view kFormat = "riposte-replay";
    /// What a file may hold: a day of play, frames of 1 ms to 1 s, and at most 64 MiB of text
    /// (a few hundred thousand events). Anything beyond is refused, not run.
    static constexpr double kMaxRunSeconds = 24 * 60 * 60;
    static constexpr double kMinFrameSeconds = 0.001;
    static constexpr double kMaxFrameSeconds = 1.0;
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    uint64_t seed = 0;
    std::string scene;                  // as the run was asked for it ("battle"); empty: none
    bool autoplay = false;              // the bot played (it plays again in the replay)
    float frameSeconds = 1.0f / 60.0f;  // real seconds of every frame
    std::vector<RecordedEvent> events;  // in frame order
    long frames = 0;                    // frames the run lasted

    /// True for the events a recording keeps: what the input system reads (keys, mouse, fingers,
    /// gamepads, window size). Others (quit, text) are not input of the fight.
    static bool Records(const SDL_Event& event);

    /// The lines of the file, each without its line end.
    std::string HeaderLine() const;
    static std::string EventLine(long frame, const SDL_Event& event);
    static std::string EndLine(long frames);

    /// Reads the recording in `path`, a regular file (not a folder, FIFO or device). On failure
    /// returns false with `error` saying which file, which line and what was wrong
    /// ("fight.replay:3: …"): every value is checked against the range SDL gives it and the
    /// limits above, and unknown members are refused.
    static bool Read(const std::string& path, InputRecording& out, std::string& error);
    /// As Read, from the file's text; `name` stands for the file in messages.
    static bool Parse(std::string_view text, std::string_view name, InputRecording& out, std::string& error);
};

}  // namespace engine
