#pragma once
// InputRecorder: writes every input event the world's input system handles, with its frame, to a
// replay file as it happens, and closes each frame with a record of its real length, flushed as
// the frame ends (see InputRecording for the format). So a run that crashes or is killed leaves a
// file that plays up to its last whole frame; Finish writes the end record of a whole run.
//
// Listens on InputSystem::onEvent and onFrameEnd, so it sees polled and injected events alike and
// every frame however the world is ticked. Make it between frames, after the world, and let it
// go before the world does.
#include "engine/input/InputRecording.hpp"

#include <SDL2/SDL_events.h>

#include <cstdio>
#include <string>

namespace engine {

class InputSystem;
class World;

class InputRecorder {
public:
    /// Opens (and empties) `path` and writes the header: `header`'s scene, autoplay, frame length
    /// and content (the world's content folder's digest when empty) with the world's seed and the
    /// input system's screen size and binding overrides (the player's own controls). With `earlier`, the
    /// run so far came from that recording (a fight taken over from a replay): its events and
    /// frame lengths up to the world's current frame are written first. Check ok() and error().
    InputRecorder(World& world, const std::string& path, const InputRecording& header, const InputRecording* earlier = nullptr);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool ok() const { return file_ != nullptr && error_.empty(); }
    /// "path: what went wrong"; empty while all is well.
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    /// Events written so far.
    long events() const { return events_; }

    /// Stops listening, writes the end record (frames run so far) and closes the file; false
    /// with error() set when any write failed.
    bool Finish();

private:
    void OnEvent(const SDL_Event& event);
    void OnFrameEnd();
    void WriteLine(const std::string& line);
    void Flush();

    InputSystem* input_ = nullptr;
    InputRecording header_;
    std::string path_;
    std::string error_;
    std::FILE* file_ = nullptr;
    long events_ = 0;
};

}  // namespace engine
