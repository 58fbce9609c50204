#include "app/HeadlessRunner.hpp"

#include "engine/core/Time.hpp"

namespace app {

long RunHeadless(engine::World& world, const HeadlessRun& run) {
    // Slow motion stretches game time, so the run counts game seconds; a world whose time scale
    // stays at 0 would never get there, hence the frame limit.
    long limit = run.maxFrames > 0 ? run.maxFrames : static_cast<long>(run.gameSeconds / run.frameSeconds) * 10 + 10;
    long frames = 0;
    while (engine::Time::time() + 1e-9 < run.gameSeconds && frames < limit) {
        world.Tick(run.frameSeconds);
        ++frames;
    }
    return frames;
}

}  // namespace app
