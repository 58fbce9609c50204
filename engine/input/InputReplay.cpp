/*
 * Feeds a recorded run's events back into the input system frame by frame, after setting the
 * screen size and controls the run was played with.
 */
#include "engine/input/InputReplay.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"

#include <utility>

namespace engine {

void InputReplay::Play(InputRecording recording) {
    recording_ = std::move(recording);
    next_ = 0;
    // Made here: no subsystem may be made inside a phase.
    InputSystem& input = world().GetSubsystem<InputSystem>();
    input.SetScreenSize(recording_.screenWidth, recording_.screenHeight);
    input.SetBindingOverrides(recording_.controls);
}

// Events are in frame order, so one index suffices; those of frames already passed go out at once
// as a backlog.
void InputReplay::Input() {
    const long frame = Time::frameCount();
    auto& events = recording_.events;
    if (next_ >= events.size()) return;
    InputSystem& input = world().GetSubsystem<InputSystem>();
    while (next_ < events.size() && events[next_].frame <= frame) input.Inject(events[next_++].event);
}

}  // namespace engine
