#include "app/HeadlessRunner.hpp"

#include "engine/assets/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/InputReplay.hpp"

#include <algorithm>
#include <memory>

namespace app {

HeadlessResult RunHeadless(engine::World& world, const HeadlessRun& run) {
    HeadlessResult result;
    const float frame = run.replay ? run.replay->frameSeconds : run.frameSeconds;
    // The replay first: it sets the screen size that a recording of the run keeps.
    if (run.replay) world.GetSubsystem<engine::InputReplay>().Play(*run.replay);
    std::unique_ptr<engine::InputRecorder> recorder;
    if (!run.recordPath.empty()) {
        engine::InputRecording header;
        header.scene = run.scene;
        header.autoplay = run.autoplay;
        header.bot = run.bot;
        header.frameSeconds = frame;
        if (run.replay) header.content = run.replay->content;
        recorder = std::make_unique<engine::InputRecorder>(world, run.recordPath, header);
        if (!recorder->ok()) {
            result.started = false;
            result.error = recorder->error();
            return result;
        }
    }

    // Slow motion stretches game time, so the run counts game seconds; a world whose time scale
    // stays at 0 would never get there, hence the frame limit. A replay lasts as long as its run.
    // The limit in a double first, so that no length of run overflows it (NaN gives 0).
    double frames = run.gameSeconds / frame * 10.0 + 10.0;
    frames = frames >= 0.0 ? std::min(frames, 1e12) : 0.0;
    const long limit = run.replay       ? run.replay->frames
                       : run.maxFrames > 0 ? run.maxFrames
                                           : static_cast<long>(frames);
    auto more = [&] { return run.replay || engine::Time::time() + 1e-9 < run.gameSeconds; };
    // Without a player to read a notice, a scene that cannot be opened ends the run: what would
    // follow is no run of the game.
    auto& scenes = world.GetSubsystem<engine::SceneManager>();
    scenes.loadRefused.Add(&result, nullptr, [&result](const engine::SceneOperation& op) {
        if (result.refusedScene.empty()) result.refusedScene = op.path;
    });
    while (result.frames < limit && more()) {
        world.Tick(run.replay ? run.replay->FrameSeconds(result.frames) : frame);
        ++result.frames;
        if (world.quitRequested() || !result.refusedScene.empty() || (run.over && run.over())) break;
    }
    scenes.loadRefused.RemoveAll(&result);
    if (recorder && !recorder->Finish()) result.error = recorder->error();
    return result;
}

}  // namespace app
