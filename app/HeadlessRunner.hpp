#pragma once
// Runs a world without a window: fixed real frames (1/60 s) for a number of game seconds, or for
// exactly the frames of a replay. It can record every input of the run for a later replay.
#include "engine/core/World.hpp"
#include "engine/input/InputRecording.hpp"

#include <functional>
#include <string>

namespace app {

struct HeadlessRun {
    double gameSeconds = 10.0;     // stop once this much game time has passed
    float frameSeconds = 1.0f / 60.0f;
    long maxFrames = 0;            // safety stop (0: ten times the frames at time scale 1)
    std::string scene;             // the scene asked for, kept in a recording
    bool autoplay = false;         // the bot plays, kept in a recording
    std::string bot;               // the bot's profile, kept in a recording
    std::string recordPath;        // write every input and the seed here; empty: no recording
    /// Inputs to feed back at their frames; the run then lasts exactly the recording's frames,
    /// each of its recorded length. The world must have been made with its seed.
    const engine::InputRecording* replay = nullptr;
    /// Asked after every frame; true ends the run there (a fight that is over). Empty: never.
    std::function<bool()> over;
};

struct HeadlessResult {
    long frames = 0;
    bool started = true;  // false: the recording could not be made, so nothing ran
    std::string error;    // "file: what went wrong" when the recording could not be made or written
    /// The content path of a scene the game asked for and the scene manager refused (damaged
    /// content, its errors logged): the run ends after that frame. Empty when none was.
    std::string refusedScene;
};

/// Ticks `world` until `run.gameSeconds` of game time have passed (or the frame limit, when the
/// game stops time for good), or through a replay, or until a scene load is refused. Callers keep `gameSeconds` finite and sane
/// (the command line allows a day); the frame limit is clamped whatever it is.
HeadlessResult RunHeadless(engine::World& world, const HeadlessRun& run);

}  // namespace app
