#include "app/HeadlessRunner.hpp"
#include "app/Screenshot.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

namespace {

// A file that cannot be made stops the run before its first frame; one that fails to write is
// told at the end. Both name the file.
TEST(HeadlessRunner, ARecordThatCannotBeMadeOrWrittenIsAnError) {
    struct Case {
        const char* path;
        bool started;
        const char* error;
    };
    const Case cases[] = {
        {"/nonexistent-folder/r.replay", false, "/nonexistent-folder/r.replay: cannot write the replay"},
        {"/dev/full", true, "/dev/full: writing the replay failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::World world(1);
        world.CreateScene("Test");
        app::HeadlessRun run;
        run.gameSeconds = 0.5;
        run.recordPath = c.path;
        app::HeadlessResult result = app::RunHeadless(world, run);
        EXPECT_EQ(result.started, c.started);
        EXPECT_EQ(result.frames, c.started ? 30 : 0);
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
    }
}

TEST(Screenshot, AFullDiskFailsTheScreenshot) {
    engine::Log::SetConsole(false);
    engine::World world(1);
    world.CreateScene("Test");
    app::ScreenshotRun run;
    run.path = "/dev/full";
    run.width = 64;
    run.height = 36;
    EXPECT_FALSE(app::TakeScreenshot(world, run));
    engine::Log::SetConsole(true);
}

}  // namespace
