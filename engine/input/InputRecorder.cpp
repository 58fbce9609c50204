#include "engine/input/InputRecorder.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace engine {

InputRecorder::InputRecorder(World& world, const std::string& path, const InputRecording& header) : path_(path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error_ = fmt::format("{}: cannot write the replay: {}", path, std::strerror(errno));
        return;
    }
    InputRecording h = header;
    h.seed = world.seed();
    WriteLine(h.HeaderLine());
    input_ = &world.GetSubsystem<InputSystem>();
    input_->onEvent.Add(this, &InputRecorder::OnEvent);
}

InputRecorder::~InputRecorder() {
    // Without Finish the file keeps no end record, which marks it as cut short.
    if (input_) input_->onEvent.Remove(this, &InputRecorder::OnEvent);
    if (file_) std::fclose(file_);
}

void InputRecorder::OnEvent(const SDL_Event& event) {
    if (!InputRecording::Records(event)) return;
    WriteLine(InputRecording::EventLine(Time::frameCount(), event));
    ++events_;
}

void InputRecorder::WriteLine(const std::string& line) {
    if (!file_ || !error_.empty()) return;
    if (std::fputs(line.c_str(), file_) == EOF || std::fputc('\n', file_) == EOF)
        error_ = fmt::format("{}: writing the replay failed: {}", path_, std::strerror(errno));
}

bool InputRecorder::Finish() {
    if (input_) input_->onEvent.Remove(this, &InputRecorder::OnEvent);
    input_ = nullptr;
    if (!file_) return false;
    WriteLine(InputRecording::EndLine(Time::frameCount()));
    if (std::fclose(file_) != 0 && error_.empty())
        error_ = fmt::format("{}: writing the replay failed: {}", path_, std::strerror(errno));
    file_ = nullptr;
    return error_.empty();
}

}  // namespace engine
