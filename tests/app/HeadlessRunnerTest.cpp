#include "app/HeadlessRunner.hpp"
#include "app/Screenshot.hpp"
#include "app/WorldOpener.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "game/channels/GameSceneEvent.hpp"
#include "game/channels/SceneLoadEvent.hpp"
#include "DamagedContent.hpp"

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

// The game asks for a scene its content cannot build (new game on a damaged battle): the run
// ends on that frame and names the scene, so the command line can fail as for a --scene of it.
TEST(HeadlessRunner, ASceneTheGameCannotOpenEndsTheRun) {
    test_content::DamagedContent damaged;
    engine::Log::SetConsole(false);
    app::WorldOpener opener;
    opener.content = damaged.root.string();
    std::vector<engine::LoadError> errors;
    std::unique_ptr<engine::World> world = opener.Open(1, "scenes/menu.json", errors);
    ASSERT_TRUE(world);
    world->GetSubsystem<engine::Assets>().Load<game::SceneLoadEvent>("channels/sceneLoad.json")->RaiseLoadRequestEvent(
        world->GetSubsystem<engine::Assets>().Load<game::GameSceneEvent>("descriptors/battle.json"), true);
    app::HeadlessRun run;
    run.gameSeconds = 10.0;
    const app::HeadlessResult result = app::RunHeadless(*world, run);
    engine::Log::SetConsole(true);
    EXPECT_EQ(result.refusedScene, "scenes/battle.json");
    EXPECT_LT(result.frames, 60) << "ends at the refusal, after the loader's half a second";
    EXPECT_TRUE(result.error.empty());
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
