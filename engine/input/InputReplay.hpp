#pragma once
// InputReplay: hands a recording's events to the input system at the frames they were recorded
// in, so the run plays again as it was. It runs in the Input phase just before the input system,
// whose same-frame processing then takes them (InputSystem::Inject queues for the next Input
// phase, which is the one about to run).
//
// Start the replay on a world made with the recording's seed, before its first frame (it sets the
// input system's screen size and the player's controls to the recording's), and run `recording.frames` frames, each of
// `recording.FrameSeconds(frame)`.
#include "engine/core/Subsystem.hpp"
#include "engine/input/InputRecording.hpp"

#include <cstddef>

namespace engine {

class InputReplay : public Subsystem {
public:
    explicit InputReplay(World& world) : Subsystem(world) {}

    /// Just before the input system (Order −1000).
    int Order() const override { return -1100; }
    void Input() override;

    /// Plays `recording` from the current frame on (frames count from the world's first).
    void Play(InputRecording recording);
    /// Hands over nothing more: live input takes over from here (a replay taken over).
    void Stop() { next_ = recording_.events.size(); }
    /// True once every event has been handed over.
    bool finished() const { return next_ >= recording_.events.size(); }
    const InputRecording& recording() const { return recording_; }

private:
    InputRecording recording_;
    size_t next_ = 0;
};

}  // namespace engine
