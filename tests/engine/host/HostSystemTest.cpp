/*
 * Checks the traffic between the game and the platform that hosts it, in both directions. Outgoing
 * calls go through HostSystem::Call to the installed host and return whether it took them.
 * Incoming callbacks are queued by Post, from whatever thread the host uses, and the next world
 * tick delivers them by object name and operation name through reflection. Window and app events
 * injected into the input system come out as pause requests with a reason.
 */
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/host/HostSystem.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Stands in for a scene object that the host calls back.
class HostProbe : public engine::Component {
    RIPOSTE_COMPONENT(HostProbe)
public:
    // One entry for each operation that ran, in order, so the tests can check both delivery and
    // sequence.
    std::vector<std::string> heard;
    void SetLabel(std::string value) { heard.push_back("SetLabel(" + value + ")"); }
    void Rewarded() { heard.push_back("Rewarded"); }
    void TakesInt(int) { heard.push_back("TakesInt"); }
};

// The host knows operations only by these strings, so a method that is not registered here cannot
// be reached by a callback.
RIPOSTE_REFLECT(HostProbe, t) {
    t.Operation("SetLabel", &HostProbe::SetLabel);
    t.Operation("Rewarded", &HostProbe::Rewarded);
    t.Operation("TakesInt", &HostProbe::TakesInt);
}

// Collects warnings instead of printing them, so that tests which provoke them can count them.
struct HostTest : ::testing::Test {
    engine::World world;
    std::vector<std::string> warnings;
    void SetUp() override {
        world.CreateScene("Battle");
        engine::Log::SetConsole(false);
        // The listener captures the fixture, which is why TearDown has to remove it before the
        // fixture is destroyed.
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view m, const engine::GameObject*) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    void TearDown() override {
        engine::Log::SetListener({});
        engine::Log::SetConsole(true);
    }
};

TEST_F(HostTest, WithoutAHostEveryCallFailsQuietly) {
    auto& host = world.GetSubsystem<engine::HostSystem>();
    // With no host installed a call returns false and logs no warning, so game code can call
    // without asking first.
    EXPECT_FALSE(host.Call("ShowAD_YS"));
    EXPECT_FALSE(host.Call("SetGameName", "GameName", "setEmail", "-1"));
    world.Tick(1.0f / 60);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(HostTest, RecordingHostNotesCallsInOrderAndFailsMissingMethods) {
    auto& system = world.GetSubsystem<engine::HostSystem>();
    // The system takes ownership and returns the installed host as its base type. The cast
    // reference is only used until SetHost replaces the host below.
    auto& host = static_cast<engine::RecordingHost&>(system.SetHost(std::make_unique<engine::RecordingHost>()));
    host.missing = {"GameExit"};
    EXPECT_TRUE(system.Call("ShowAD_YS"));
    EXPECT_TRUE(system.Call("SetPolicy", "Policy", "setPolicy", "-1"));
    EXPECT_FALSE(system.Call("GameExit"));
    using R = engine::RecordingHost::Record;
    // The failed GameExit is recorded as well: the list shows what was asked for, not what
    // succeeded.
    EXPECT_EQ(host.calls, (std::vector<R>{{"ShowAD_YS", {}}, {"SetPolicy", {"Policy", "setPolicy", "-1"}}, {"GameExit", {}}}));
    EXPECT_EQ(host.CountOf("ShowAD_YS"), 1);

    system.SetHost(nullptr);  // back to no host
    EXPECT_FALSE(system.Call("ShowAD_YS"));
}

TEST_F(HostTest, CallbacksWaitForTheMessagesPhaseAndReachTheNamedObject) {
    auto& system = world.GetSubsystem<engine::HostSystem>();
    auto& canvas = world.CreateObject("Canvas");
    auto& label = world.CreateObject("GameName", &canvas);
    // The label sits under Canvas, yet the callback finds it by its own name without a path.
    auto& probe = label.AddComponent<HostProbe>();
    auto& other = world.CreateObject("Other").AddComponent<HostProbe>();

    // Posted from the host's own thread, as a phone host does.
    std::thread hostThread([&] {
        system.Post("GameName", "SetLabel", "Riposte");
        system.Post("GameName", "Rewarded", "ignored");
    });
    // Joining first makes the pending count certain and shows that posting alone runs nothing on
    // the host's thread.
    hostThread.join();
    EXPECT_TRUE(probe.heard.empty());
    EXPECT_EQ(system.pending(), 2u);

    world.Tick(1.0f / 60);
    // Rewarded takes no parameter, so the posted "ignored" is dropped and the call still goes
    // through.
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"SetLabel(Riposte)", "Rewarded"}));
    EXPECT_TRUE(other.heard.empty());
    EXPECT_EQ(system.pending(), 0u);
}

TEST_F(HostTest, CallbacksToMissingObjectsOrOperationsAreDroppedWithAWarning) {
    auto& system = world.GetSubsystem<engine::HostSystem>();
    auto& hidden = world.CreateObject("Hidden");
    auto& probe = hidden.AddComponent<HostProbe>();
    hidden.SetActive(false);
    system.Post("Hidden", "Rewarded");
    system.Post("Nobody", "Rewarded");
    // This tick must come before the object is activated again: the target is looked up at
    // delivery, and an inactive object counts as missing.
    world.Tick(1.0f / 60);
    hidden.SetActive(true);
    system.Post("Hidden", "TakesInt", "3");  // an int operation cannot take the host's string
    system.Post("Hidden", "NoSuchOperation");
    world.Tick(1.0f / 60);
    EXPECT_TRUE(probe.heard.empty());
    // One warning for each dropped callback: inactive object, unknown object, wrong parameter
    // type, unknown operation.
    EXPECT_EQ(warnings.size(), 4u);
}

}  // namespace

TEST(HostPause, TheWindowAndTheAppLeavingBecomeOnePauseRequestAndNothingElseDoes) {
    engine::World world;
    std::vector<std::string> reasons;
    world.GetSubsystem<engine::HostSystem>().onPauseRequested.Add([&](std::string_view r) { reasons.emplace_back(r); });
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event resized = engine::input_events::Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    resized.window.data1 = 800;
    resized.window.data2 = 450;
    auto& input = world.GetSubsystem<engine::InputSystem>();
    // Seven events give four requests: focus lost, minimised, hidden (also reported as
    // "minimised") and background. Focus gained, shown and resized give none.
    for (const SDL_Event& e : {engine::input_events::Window(SDL_WINDOWEVENT_FOCUS_LOST), engine::input_events::Window(SDL_WINDOWEVENT_FOCUS_GAINED),
                               engine::input_events::Window(SDL_WINDOWEVENT_MINIMIZED), engine::input_events::Window(SDL_WINDOWEVENT_SHOWN),
                               engine::input_events::Window(SDL_WINDOWEVENT_HIDDEN), resized, background})
        input.Inject(e);
    world.Tick(1.0f / 60);
    EXPECT_EQ(reasons, (std::vector<std::string>{"focus", "minimised", "minimised", "background"}));
    world.GetSubsystem<engine::HostSystem>().RequestPause("gamepad");  // the same entry from game code
    // A direct request reaches the listeners at once, without a tick.
    EXPECT_EQ(reasons.back(), "gamepad");
}
