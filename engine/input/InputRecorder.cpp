/*
 * Streams a running world's input to a replay file, one line per record. The constructor writes
 * the header, then any earlier run, and only then starts listening; after that each event becomes
 * a line and each frame's end a tick line and a flush. The first failure is kept in `error_` and
 * stops further writing, so callers can check once at the end.
 */
#include "engine/input/InputRecorder.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/assets/ContentDigest.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace engine {

InputRecorder::InputRecorder(World& world, const std::string& path, const InputRecording& header, const InputRecording* earlier)
    : path_(path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        // `input_` is still null at this point, which tells the destructor that there are no
        // listeners to remove.
        error_ = fmt::format("{}: cannot write the replay: {}", path, std::strerror(errno));
        return;
    }
    input_ = &world.GetSubsystem<InputSystem>();
    header_ = header;
    header_.seed = world.seed();
    if (header_.content.empty()) header_.content = ContentDigest(world.GetSubsystem<Assets>().contentRoot());
    header_.screenWidth = static_cast<int>(input_->screenSize().x);
    header_.screenHeight = static_cast<int>(input_->screenSize().y);
    header_.controls = input_->bindingOverrides();
    WriteLine(header_.HeaderLine());
    if (earlier) {
        const long frames = Time::frameCount();
        size_t next = 0;
        // Writes each frame's events before its tick line, the order InputRecording::Parse
        // demands. At frame count 3 it writes frames 0, 1 and 2.
        for (long f = 0; f < frames; ++f) {
            for (; next < earlier->events.size() && earlier->events[next].frame == f; ++next, ++events_)
                WriteLine(InputRecording::EventLine(f, earlier->events[next].event));
            WriteLine(header_.TickLine(f, earlier->FrameSeconds(f)));
        }
    }
    // Listening starts last, so no live event can land ahead of the header or the earlier frames.
    input_->onEvent.Add(this, &InputRecorder::OnEvent);
    input_->onFrameEnd.Add(this, &InputRecorder::OnFrameEnd);
}

InputRecorder::~InputRecorder() {
    // Without Finish the file keeps no end record: it reads as cut short, up to its last frame.
    if (input_) {
        input_->onEvent.Remove(this, &InputRecorder::OnEvent);
        input_->onFrameEnd.Remove(this, &InputRecorder::OnFrameEnd);
    }
    if (file_) std::fclose(file_);
}

void InputRecorder::OnEvent(const SDL_Event& event) {
    if (!InputRecording::Records(event)) return;
    WriteLine(InputRecording::EventLine(Time::frameCount(), event));
    ++events_;
}

void InputRecorder::OnFrameEnd() {
    WriteLine(header_.TickLine(Time::frameCount(), Time::unscaledDeltaTime()));
    Flush();
}

void InputRecorder::WriteLine(const std::string& line) {
    // Keeps the first error: later lines are dropped and cannot overwrite its cause.
    if (!file_ || !error_.empty()) return;
    if (std::fputs(line.c_str(), file_) == EOF || std::fputc('\n', file_) == EOF)
        error_ = fmt::format("{}: writing the replay failed: {}", path_, std::strerror(errno));
}

void InputRecorder::Flush() {
    // Handed to the system at every frame's end: a kill of the process loses no whole frame.
    if (file_ && error_.empty() && std::fflush(file_) != 0)
        error_ = fmt::format("{}: writing the replay failed: {}", path_, std::strerror(errno));
}

bool InputRecorder::Finish() {
    if (input_) {
        input_->onEvent.Remove(this, &InputRecorder::OnEvent);
        input_->onFrameEnd.Remove(this, &InputRecorder::OnFrameEnd);
    }
    // Keeps the destructor from removing the listeners a second time.
    input_ = nullptr;
    if (!file_) return false;
    WriteLine(InputRecording::EndLine(Time::frameCount()));
    // Closing writes out what is still buffered, so a failure here is a failed write too.
    if (std::fclose(file_) != 0 && error_.empty())
        error_ = fmt::format("{}: writing the replay failed: {}", path_, std::strerror(errno));
    file_ = nullptr;
    return error_.empty();
}

}  // namespace engine
