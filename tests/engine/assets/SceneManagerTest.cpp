/*
 * Drives the scene manager's asynchronous loads and unloads in a fixture world whose frames are
 * stepped by hand with Tick. A request hands back an operation handle at once, and a following
 * Tick carries it out, fills in the handle's result and runs its completed callbacks. The tests
 * therefore follow one pattern: request, attach callbacks, tick, then compare the handle, the
 * world's scene list and two logs. One log holds completions with their frame numbers, the other
 * the lifecycle calls made on the loaded objects.
 */
#include "engine/assets/SceneManager.hpp"

#include "ContentFixtures.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <gtest/gtest.h>

using namespace fixtures;
using engine::LoadSceneMode;

namespace {
struct SceneManagerFixture : ::testing::Test, FixtureWorld {
    engine::SceneManager& scenes = world.GetSubsystem<engine::SceneManager>();
    std::vector<std::string> done;  // completions, with the frame they ran in

    SceneManagerFixture() {
        // The log is static, so entries from an earlier test in the same process would otherwise
        // break the whole-list comparisons below.
        LifeProbe::log.clear();
        // The last value is the build index: LoadSceneAsync(1) finds "Other", and a load by path
        // reports the same index.
        world.project.scenes = {{"Duel", "scenes/duel.json", 0}, {"Other", "scenes/other.json", 1}};
    }
    // The frame number is read when the callback runs, not when it is attached, so "other ok @1"
    // shows both the result and the frame it arrived in. The callback keeps `this`, so the fixture
    // must outlive the operation.
    void Watch(const engine::SceneOperationHandle& op, std::string name) {
        op->completed.Add([this, name](engine::SceneOperation& o) {
            done.push_back(name + (o.succeeded ? " ok" : " failed") + " @" + std::to_string(engine::Time::frameCount()));
        });
    }
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> out;
        for (auto* s : world.scenes()) out.push_back(s->name);
        return out;
    }
};
}  // namespace

TEST_F(SceneManagerFixture, LoadsCompleteOnALaterFrameAtItsEnd) {
    world.Tick(1.0f / 60);  // frame 0
    auto op = scenes.LoadScenePathAsync("scenes/other.json", LoadSceneMode::Additive, 100);
    Watch(op, "other");
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.FindScene("Other"), nullptr);  // never inside the request
    world.Tick(1.0f / 60);                          // frame 1 began after the request: done at its end
    EXPECT_EQ(done, std::vector<std::string>{"other ok @1"});
    ASSERT_NE(op->scene, nullptr);
    EXPECT_EQ(op->scene->buildIndex, 1);  // the project lists it
    EXPECT_EQ(op->scene->name, "Other");
    EXPECT_EQ(scenes.FindLoaded("scenes/other.json"), op->scene);
    EXPECT_EQ(LifeProbe::log, std::vector<std::string>{"Awake Sign"});
}

TEST_F(SceneManagerFixture, UnloadDisablesAndDestroysBeforeItReportsCompletion) {
    auto load = scenes.LoadScenePathAsync("scenes/other.json");
    world.Tick(1.0f / 60);
    ASSERT_TRUE(load->succeeded);
    auto unload = scenes.UnloadScenePathAsync("scenes/other.json");
    // Writes to the probe's own log, so a single list proves that the object was destroyed before
    // completion was reported.
    unload->completed.Add([this](engine::SceneOperation&) { LifeProbe::log.push_back("completed"); });
    world.Tick(1.0f / 60);
    EXPECT_EQ(LifeProbe::log, (std::vector<std::string>{"Awake Sign", "OnDisable Sign", "OnDestroy Sign", "completed"}));
    EXPECT_TRUE(unload->succeeded);
    EXPECT_EQ(scenes.FindLoaded("scenes/other.json"), nullptr);
    EXPECT_EQ(world.FindScene("Other"), nullptr);

    // Nothing left to unload: completes, failed.
    auto again = scenes.UnloadScenePathAsync("scenes/other.json");
    world.Tick(1.0f / 60);
    EXPECT_TRUE(again->isDone);
    EXPECT_FALSE(again->succeeded);
}

TEST_F(SceneManagerFixture, SingleModeReplacesEverySceneButThePersistentOne) {
    engine::GameObject& keeper = world.CreateObject("Keeper", nullptr, &world.CreateScene("Bootstrap"));
    // Takes the keeper out of "Bootstrap", which the single-mode load below removes together with
    // its objects.
    world.DontDestroyOnLoad(keeper);
    scenes.LoadScenePathAsync("scenes/other.json");
    world.Tick(1.0f / 60);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Bootstrap", "Other", "DontDestroyOnLoad"}));

    auto op = scenes.LoadSceneAsync("Duel");  // by name, single mode
    Watch(op, "duel");
    world.Tick(1.0f / 60);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Duel", "DontDestroyOnLoad"}));
    EXPECT_EQ(&world.activeScene(), op->scene);
    EXPECT_EQ(world.Find("Keeper"), &keeper);
    EXPECT_EQ(LifeProbe::log, (std::vector<std::string>{"Awake Sign", "OnDisable Sign", "OnDestroy Sign"}));
    EXPECT_EQ(done.size(), 1u);

    auto byIndex = scenes.LoadSceneAsync(1);
    world.Tick(1.0f / 60);
    EXPECT_TRUE(byIndex->succeeded);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Other", "DontDestroyOnLoad"}));
}

TEST_F(SceneManagerFixture, RefusedAndUnknownScenesCompleteFailedAndChangeNothing) {
    // Console output is off just while the loads fail, and back on before the first ASSERT, which
    // could leave the test early.
    engine::Log::SetConsole(false);
    auto refused = scenes.LoadScenePathAsync("scenes/refused.json");
    auto unknown = scenes.LoadSceneAsync("Nowhere", LoadSceneMode::Single);
    Watch(refused, "refused");
    Watch(unknown, "unknown");
    world.Tick(1.0f / 60);
    engine::Log::SetConsole(true);
    // Both requests precede frame 0 and finish in it, in the order they were made.
    EXPECT_EQ(done, (std::vector<std::string>{"refused failed @0", "unknown failed @0"}));
    EXPECT_EQ(refused->scene, nullptr);
    ASSERT_EQ(refused->errors.size(), 1u);
    EXPECT_TRUE(refused->errors[0].ToString().starts_with("scenes/refused.json: /objects/0/components/LifeProbe/nope:"));
    EXPECT_EQ(unknown->errors.at(0).message, "no scene named \"Nowhere\" in the project");
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"DontDestroyOnLoad"});
    EXPECT_TRUE(LifeProbe::log.empty());
}

TEST_F(SceneManagerFixture, ARequestMadeDuringAFrameIsCarriedOutAtTheEndOfTheNext) {
    auto first = scenes.LoadScenePathAsync("scenes/other.json");
    engine::SceneOperationHandle second;
    // This runs at the end of frame 0, too late for that frame to serve the new request, so the
    // unload lands in frame 1.
    first->completed.Add([&](engine::SceneOperation& o) { second = scenes.UnloadSceneAsync(*o.scene); });
    Watch(first, "load");
    world.Tick(1.0f / 60);  // frame 0: the load, whose completion asks for the unload
    // Stops here if the callback did not run, since Watch dereferences the handle.
    ASSERT_TRUE(second);
    Watch(second, "unload");
    world.Tick(1.0f / 60);  // frame 1
    EXPECT_EQ(done, (std::vector<std::string>{"load ok @0", "unload ok @1"}));
}
