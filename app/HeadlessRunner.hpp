#pragma once
// Runs a world without a window: fixed 1/60 s real frames for a number of game seconds.
#include "engine/core/World.hpp"

namespace app {

struct HeadlessRun {
    double gameSeconds = 10.0;     // stop once this much game time has passed
    float frameSeconds = 1.0f / 60.0f;
    long maxFrames = 0;            // safety stop (0: ten times the frames at time scale 1)
};

/// Ticks `world` until `run.gameSeconds` of game time have passed (or the frame limit, when the
/// game stops time for good). Returns the number of frames run.
long RunHeadless(engine::World& world, const HeadlessRun& run);

}  // namespace app
