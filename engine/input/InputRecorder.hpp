#pragma once
// InputRecorder: writes every input event the world's input system handles, with its frame, to a
// replay file as it happens (see InputRecording for the format). Finish writes the end record;
// a file without one (the run crashed) is refused on replay as cut short.
//
// Listens on InputSystem::onEvent, so it sees polled and injected events alike. Make it after
// the world and let it go before the world does.
#include "engine/input/InputRecording.hpp"

#include <SDL2/SDL_events.h>

#include <cstdio>
#include <string>

namespace engine {

class InputSystem;
class World;

class InputRecorder {
public:
    /// Opens (and empties) `path` and writes the header: `header`'s scene, autoplay and frame
    /// length with the world's seed. Check ok() and error().
    InputRecorder(World& world, const std::string& path, const InputRecording& header);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool ok() const { return file_ != nullptr && error_.empty(); }
    /// "path: what went wrong"; empty while all is well.
    const std::string& error() const { return error_; }
    /// Events written so far.
    long events() const { return events_; }

    /// Stops listening, writes the end record (frames run so far) and closes the file; false
    /// with error() set when any write failed.
    bool Finish();

private:
    void OnEvent(const SDL_Event& event);
    void WriteLine(const std::string& line);

    InputSystem* input_ = nullptr;
    std::string path_;
    std::string error_;
    std::FILE* file_ = nullptr;
    long events_ = 0;
};

}  // namespace engine
