#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Runs the routine it is given and notes the real time at which it finished.
class Runner : public Component {
    RIPOSTE_COMPONENT(Runner)
public:
    double finishedAt = -1.0;
    int steps = 0;
    bool flag = false;

    Routine GameWait(float s) {
        co_await WaitSeconds(s);
        finishedAt = Time::realtimeSinceStartup();
    }
    Routine RealWait(float s) {
        co_await WaitRealtime(s);
        finishedAt = Time::realtimeSinceStartup();
    }
    Routine Counter() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    Routine UntilFlag() {
        auto raised = [this] { return flag; };
        co_await WaitUntil(raised);
        finishedAt = Time::realtimeSinceStartup();
    }
    // Slow motion on real time, as the knock-out does it.
    Routine SlowMotion() {
        Time::SetTimeScale(0.1f);
        Time::SetFixedDeltaTime(0.002f);
        co_await WaitRealtime(0.5f);
        Time::SetTimeScale(1.0f);
        Time::SetFixedDeltaTime(0.02f);
        finishedAt = Time::realtimeSinceStartup();
    }
};

double RunUntilFinished(World& world, Runner& r, int maxFrames = 100000) {
    for (int i = 0; i < maxFrames && r.finishedAt < 0; ++i) world.Tick(kFrame);
    return r.finishedAt;
}
}  // namespace

TEST(Routine, GameTimeWaitsStretchWithTheTimeScaleAndRealTimeWaitsDoNot) {
    struct Case {
        float scale;
        bool realTime;
        float wait;
        double expectReal;  // real seconds until it ends
    };
    const Case cases[] = {
        {1.0f, false, 0.6f, 0.6}, {0.1f, false, 0.6f, 6.0}, {0.1f, true, 0.3f, 0.3}, {1.0f, true, 0.3f, 0.3},
    };
    for (const Case& c : cases) {
        World world;
        auto& r = world.CreateObject("R").AddComponent<Runner>();
        Time::SetTimeScale(c.scale);
        r.StartRoutine(c.realTime ? r.RealWait(c.wait) : r.GameWait(c.wait));
        EXPECT_NEAR(RunUntilFinished(world, r), c.expectReal, kFrame + 1e-6) << "scale " << c.scale << " wait " << c.wait;
    }
}

TEST(Routine, TimeScaleZeroFreezesGameTimeWaitsAndFixedSteps) {
    World world;
    struct Stepper : Component {
        RIPOSTE_COMPONENT(Stepper)
    public:
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto& s = world.CreateObject("S").AddComponent<Stepper>();
    auto& r = s.gameObject().AddComponent<Runner>();
    Time::SetTimeScale(0.0f);
    r.StartRoutine(r.GameWait(0.1f));
    for (int i = 0; i < 120; ++i) world.Tick(kFrame);
    EXPECT_EQ(s.fixed, 0);
    EXPECT_LT(r.finishedAt, 0);
    Time::SetTimeScale(1.0f);
    EXPECT_GT(RunUntilFinished(world, r), 2.0);
    EXPECT_GT(s.fixed, 0);
}

TEST(Routine, SlowMotionRunsSmallFixedStepsForHalfARealSecond) {
    World world;
    struct Stepper : Component {
        RIPOSTE_COMPONENT(Stepper)
    public:
        int fixed = 0;
        double gameTime = 0;
        void FixedUpdate() override {
            ++fixed;
            gameTime += Time::deltaTime();
        }
    };
    auto& s = world.CreateObject("S").AddComponent<Stepper>();
    auto& r = s.gameObject().AddComponent<Runner>();
    r.StartRoutine(r.SlowMotion());
    EXPECT_NEAR(RunUntilFinished(world, r), 0.5, kFrame + 1e-6);
    // Half a real second at a tenth of the speed is 0.05 game seconds: about 25 steps of 0.002 s,
    // spread over the frames rather than bunched.
    EXPECT_NEAR(s.gameTime, 0.05, 0.004);
    EXPECT_NEAR(s.fixed, 25, 2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(Routine, StopOneStopAllAndDeactivationEndRoutines) {
    World world;
    GameObject& o = world.CreateObject("O");
    auto& r = o.AddComponent<Runner>();
    RoutineHandle a = r.StartRoutine(r.Counter());
    RoutineHandle b = r.StartRoutine(r.Counter());
    EXPECT_EQ(r.steps, 2);  // each ran at once up to its first wait
    world.Tick(kFrame);
    EXPECT_EQ(r.steps, 4);
    r.StopRoutine(a);
    EXPECT_FALSE(r.IsRoutineRunning(a));
    world.Tick(kFrame);
    EXPECT_EQ(r.steps, 5);
    o.SetActive(false);
    EXPECT_FALSE(r.IsRoutineRunning(b));
    o.SetActive(true);
    world.Tick(kFrame);
    EXPECT_EQ(r.steps, 5);  // reactivation does not bring it back
    r.StartRoutine(r.Counter());
    r.StartRoutine(r.Counter());
    r.StopAllRoutines();
    world.Tick(kFrame);
    EXPECT_EQ(r.steps, 7);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST(Routine, DestroyedComponentIsNeverResumed) {
    World world;
    GameObject& o = world.CreateObject("O");
    auto& r = o.AddComponent<Runner>();
    r.StartRoutine(r.Counter());
    r.StartRoutine(r.GameWait(5.0f));
    world.Destroy(o);
    world.Tick(kFrame);  // resumes once more this frame: the object lives until the frame's end
    EXPECT_EQ(world.routines().Count(), 0u);
    for (int i = 0; i < 10; ++i) world.Tick(kFrame);  // AddressSanitizer catches a resume of freed memory
}

TEST(Routine, WaitUntilTestsOncePerLaterFrame) {
    World world;
    auto& r = world.CreateObject("R").AddComponent<Runner>();
    r.flag = true;  // already true: still waits for the next frame
    r.StartRoutine(r.UntilFlag());
    EXPECT_LT(r.finishedAt, 0);
    world.Tick(kFrame);
    EXPECT_NEAR(r.finishedAt, kFrame, 1e-6);
}

TEST(Routine, RoutineMayStopItselfAndStartOthers) {
    struct Self : Component {
        RIPOSTE_COMPONENT(Self)
    public:
        RoutineHandle mine;
        int after = 0, child = 0;
        Routine Child() {
            ++child;
            co_await NextFrame();
            ++child;
        }
        Routine Quitter() {
            co_await NextFrame();
            StartRoutine(Child());
            StopRoutine(mine);
            co_await NextFrame();
            ++after;
        }
    };
    World world;
    auto& s = world.CreateObject("S").AddComponent<Self>();
    s.mine = s.StartRoutine(s.Quitter());
    for (int i = 0; i < 4; ++i) world.Tick(kFrame);
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(s.child, 2);
    EXPECT_EQ(world.routines().Count(), 0u);
}

// A hold stops game time for its real seconds whatever the scale says, and a scale written
// meanwhile (a slow motion's end) neither ends it nor is lost.
TEST(Routine, AHoldStopsGameTimeForItsRealSecondsAndLeavesTheScaleAlone) {
    World world;
    world.Tick(kFrame);
    Time::HoldGameTime(0.07f);
    EXPECT_TRUE(Time::gameTimeHeld());
    const double heldAt = Time::time();
    int held = 0;
    for (int i = 0; i < 10 && Time::gameTimeHeld(); ++i) {
        world.Tick(kFrame);
        if (Time::time() == heldAt) ++held;
        if (i == 1) Time::SetTimeScale(0.5f);
    }
    EXPECT_EQ(held, 4);  // 0.07 s of 1/60 s frames
    // The frame the hold ends in runs at the scale written meanwhile.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_NEAR(Time::time() - heldAt, 0.5 * kFrame, 1e-6);
    // A shorter hold inside a longer one does not cut it short.
    Time::HoldGameTime(0.2f);
    Time::HoldGameTime(0.02f);
    for (int i = 0; i < 6; ++i) world.Tick(kFrame);
    EXPECT_TRUE(Time::gameTimeHeld());
}

