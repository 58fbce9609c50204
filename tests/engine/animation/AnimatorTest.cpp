#include "engine/animation/Animator.hpp"

#include "engine/animation/AnimationSystem.hpp"
#include "engine/animation/SpriteTarget.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;
Journal* gJournal = nullptr;  // where the test hooks and receivers write; set by each test

void Note(std::string line) {
    if (gJournal) gJournal->push_back(std::move(line));
}

// Writes every hook call with its state and normalised time rounded to hundredths.
class JournalHook : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { Write("enter", s); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override { Write("update", s); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override { Write("exit", s); }

private:
    static void Write(const char* what, const AnimatorStateInfo& s) {
        Note(fmt::format("{} {} {:.2f}", what, s.name, s.normalizedTime));
    }
};
RIPOSTE_STATE_HOOK(JournalHook);

// Receives clip events.
class EventProbe : public Component {
    RIPOSTE_COMPONENT(EventProbe)
public:
    void Hit() { Note("Hit"); }
    void Step(int foot) { Note(fmt::format("Step {}", foot)); }
};
RIPOSTE_REFLECT(EventProbe, t) {
    t.Operation("Hit", &EventProbe::Hit);
    t.Operation("Step", &EventProbe::Step);
}

// A stand-in for the sprite renderer.
class FakeSprite : public Component, public SpriteTarget {
    RIPOSTE_COMPONENT(FakeSprite)
public:
    std::string shown = "head_idle";
    int changes = 0;
    std::string_view spriteName() const override { return shown; }
    void SetSpriteName(std::string_view name) override {
        shown = name;
        ++changes;
    }
};

template <class V>
std::vector<Keyframe<V>> Keys(std::initializer_list<Keyframe<V>> k) { return k; }

// A fighter with an arm, a head with a sprite and a hit box, and three moves:
//   idle   (loops, 1 s): arm swings 0 → 10°
//   attack (0.5 s): arm 0 → 90°, hit box on from 0.1 s to 0.3 s, "Hit" at 0.25 s, head sprite "head_shout"
//   hurt   (0.4 s): the body drops to y = −2; touches neither the arm nor the hit box
// idle → attack on "slash"; any state → hurt on "hurt"; attack and hurt → idle at their end.
struct Rig {
    World world;
    AnimationClip idle, attack, hurt;
    AnimatorController controller;
    GameObject* fighter = nullptr;
    GameObject* arm = nullptr;
    GameObject* hitBox = nullptr;
    FakeSprite* head = nullptr;
    Animator* animator = nullptr;
    Journal journal;

    Rig() {
        gJournal = &journal;
        idle.length = 1.0f;
        idle.loop = true;
        idle.rotations.push_back({"Body/Arm", Keys<float>({{0.0f, 0.0f}, {1.0f, 10.0f}})});
        attack.length = 0.5f;
        attack.rotations.push_back({"Body/Arm", Keys<float>({{0.0f, 0.0f}, {0.5f, 90.0f}})});
        attack.actives.push_back({"Body/Arm/HitBox", Keys<bool>({{0.0f, false}, {0.1f, true}, {0.3f, false}})});
        attack.sprites.push_back({"Body/Head", Keys<std::string>({{0.0f, "head_shout"}})});
        attack.events.push_back({0.25f, "Hit", {}});
        hurt.length = 0.4f;
        hurt.positions.push_back({"Body", Keys<Vec2>({{0.0f, {0.0f, -2.0f}}})});

        controller.parameters = {{"slash", AnimatorParameterType::Trigger, {}},
                                 {"hurt", AnimatorParameterType::Trigger, {}},
                                 {"isGround", AnimatorParameterType::Bool, {true, 0.0f, 0}}};
        controller.states = {State("idle", idle), State("attack", attack), State("hurt", hurt)};
        controller.transitions = {Transition(0, 1, {Trigger(0)}), Transition(AnimatorTransition::kAnyState, 2, {Trigger(1)}),
                                  Transition(1, 0, {}, 1.0f), Transition(2, 0, {}, 1.0f)};
        controller.Finish();

        fighter = &world.CreateObject("Fighter");
        GameObject& body = world.CreateObject("Body", fighter);
        arm = &world.CreateObject("Arm", &body);
        arm->transform.localRotation = -5.0f;  // the rest pose
        hitBox = &world.CreateObject("HitBox", arm);
        hitBox->SetActive(false);
        head = &world.CreateObject("Head", &body).AddComponent<FakeSprite>();
        fighter->AddComponent<EventProbe>();
    }
    ~Rig() { gJournal = nullptr; }

    static AnimatorState State(std::string name, const AnimationClip& clip) {
        AnimatorState s;
        s.name = std::move(name);
        s.clip = &clip;
        s.loop = clip.loop;
        s.hooks.push_back({"JournalHook", nlohmann::json::object()});
        return s;
    }
    static AnimatorCondition Trigger(int parameter) { return {parameter, ConditionMode::Trigger, {}}; }
    static AnimatorTransition Transition(int from, int to, std::vector<AnimatorCondition> c, std::optional<float> exit = {}) {
        AnimatorTransition t;
        t.from = from;
        t.to = to;
        t.conditions = std::move(c);
        t.exitTime = exit;
        return t;
    }

    Animator& Start() {
        animator = &fighter->AddComponent<Animator>();
        animator->controller = &controller;
        EXPECT_TRUE(animator->Bind().empty());
        return *animator;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(journal.begin(), journal.end(), line)); }
};

TEST(Animator, TriggerStaysSetUntilATransitionConsumesItOnce) {
    Rig rig;
    Animator& a = rig.Start();
    rig.Frames(1);
    EXPECT_EQ(a.currentStateName(), "idle");

    a.SetTrigger("slash");
    EXPECT_TRUE(a.GetBool("slash"));
    rig.Frames(1);
    EXPECT_EQ(a.currentStateName(), "attack");
    EXPECT_FALSE(a.GetBool("slash"));  // consumed by idle → attack

    // Fired during the attack, where nothing tests it: it waits and starts the next attack as
    // soon as idle is back, and only that one.
    a.SetTrigger("slash");
    rig.Frames(6);  // the attack ends, idle is back, and the waiting trigger is taken
    EXPECT_EQ(a.currentStateName(), "attack");
    EXPECT_FALSE(a.GetBool("slash"));
    rig.Frames(7);
    EXPECT_EQ(a.currentStateName(), "idle");
    rig.Frames(10);
    EXPECT_EQ(a.currentStateName(), "idle");
    EXPECT_EQ(rig.Count("enter attack 0.00"), 2);

    a.SetTrigger("slash");
    a.ResetTrigger("slash");
    rig.Frames(1);
    EXPECT_EQ(a.currentStateName(), "idle");
}

TEST(Animator, HooksExitOldThenEnterNewThenUpdateWithNormalisedTime) {
    Rig rig;
    Animator& a = rig.Start();
    rig.Frames(1);
    a.SetTrigger("slash");
    rig.journal.clear();
    rig.Frames(5);  // the whole 0.5 s attack; its event comes after the hooks of its update
    EXPECT_EQ(rig.journal, (Journal{"exit idle 0.10", "enter attack 0.00", "update attack 0.20", "update attack 0.40",
                                    "update attack 0.60", "Hit", "update attack 0.80", "update attack 1.00"}));
    rig.journal.clear();
    rig.Frames(1);  // the exit time was reached on the last update: back to idle now
    EXPECT_EQ(rig.journal, (Journal{"exit attack 1.00", "enter idle 0.00", "update idle 0.10"}));

    // A looping state's normalised time keeps counting loops.
    rig.Frames(14);
    EXPECT_EQ(rig.journal.back(), "update idle 1.50");
    EXPECT_NEAR(a.normalizedTime(), 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(a.currentStateLength(), 1.0f);
    EXPECT_NEAR(rig.arm->transform.localRotation, 5.0f, 1e-3f);  // wrapped to 0.5 s of the swing
}

TEST(Animator, InterruptedAttackPutsWhatTheHurtLeavesAloneBackToRest) {
    Rig rig;
    Animator& a = rig.Start();
    rig.Frames(1);
    EXPECT_EQ(rig.head->shown, "head_idle");
    a.SetTrigger("slash");
    rig.Frames(2);  // 0.2 s into the attack: the hit box is on, the arm is raised
    ASSERT_TRUE(rig.hitBox->activeSelf());
    EXPECT_NEAR(rig.arm->transform.localRotation, 36.0f, 1e-3f);
    EXPECT_EQ(rig.head->shown, "head_shout");

    a.SetTrigger("hurt");
    rig.Frames(1);
    EXPECT_EQ(a.currentStateName(), "hurt");
    EXPECT_FALSE(rig.hitBox->activeSelf());
    EXPECT_FLOAT_EQ(rig.arm->transform.localRotation, -5.0f);
    EXPECT_EQ(rig.head->shown, "head_idle");
    EXPECT_EQ(rig.fighter->Find("Body")->transform.localPosition, (Vec2{0.0f, -2.0f}));
    EXPECT_EQ(rig.Count("exit attack 0.40"), 1);  // the hook's leaving step runs on interruption too
    EXPECT_EQ(rig.Count("Hit"), 0);

    rig.Frames(5);
    EXPECT_EQ(a.currentStateName(), "idle");
    EXPECT_EQ(rig.fighter->Find("Body")->transform.localPosition, (Vec2{}));
    EXPECT_EQ(rig.head->changes, 2);  // shout, then back: a sprite is set only when it changes
}

struct EventCase {
    const char* name;
    float frame;      // real seconds per frame
    float timeScale;
    int frames;
};

class AnimatorEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(AnimatorEvents, FireOncePerCrossingWhateverTheFrameLength) {
    const EventCase& c = GetParam();
    Rig rig;
    // The attack gets two more events; at a third of a second per frame one frame jumps all three.
    rig.attack.events = {{0.05f, "Step", {ClipEventArgument::Kind::Int, 1, 0.0f, {}}},
                         {0.25f, "Hit", {}},
                         {0.30f, "Step", {ClipEventArgument::Kind::Int, 2, 0.0f, {}}}};
    Animator& a = rig.Start();
    rig.Frames(1, c.frame);
    Time::SetTimeScale(c.timeScale);
    a.SetTrigger("slash");
    rig.Frames(c.frames, c.frame);  // plays the attack through once and settles back in idle
    EXPECT_EQ(a.currentStateName(), "idle");
    Journal fired;
    for (auto& line : rig.journal)
        if (line == "Hit" || line.starts_with("Step")) fired.push_back(line);
    EXPECT_EQ(fired, (Journal{"Step 1", "Hit", "Step 2"}));
}

INSTANTIATE_TEST_SUITE_P(Frames, AnimatorEvents,
                         ::testing::Values(EventCase{"SixtyHz", 1.0f / 60, 1.0f, 40}, EventCase{"ThreeHz", 1.0f / 3, 1.0f, 3},
                                           EventCase{"SlowMotion", 1.0f / 60, 0.1f, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Animator, LoopingClipEventsFireOnEveryPassEvenWhenOneFrameWrapsSeveralLoops) {
    Rig rig;
    rig.idle.length = 0.1f;
    rig.idle.rotations.clear();
    rig.idle.events = {{0.0f, "Step", {ClipEventArgument::Kind::Int, 0, 0.0f, {}}}, {0.05f, "Hit", {}}};
    rig.controller.Finish();
    Animator& a = rig.Start();
    rig.Frames(1, 0.025f);  // enters idle: the event at 0 fires on entry
    EXPECT_EQ(rig.journal, (Journal{"enter idle 0.00", "update idle 0.25", "Step 0"}));
    rig.journal.clear();
    a.speed = 10.0f;
    rig.Frames(1, 0.1f);  // 1 s of clip time from 0.025 s: ten passes over each event
    EXPECT_EQ(rig.Count("Step 0"), 10);
    EXPECT_EQ(rig.Count("Hit"), 10);
    EXPECT_EQ(rig.journal[1], "Hit");  // in the order they were played
    EXPECT_EQ(rig.journal[2], "Step 0");
}

TEST(Animator, PlayRestartsTheCurrentState) {
    Rig rig;
    Animator& a = rig.Start();
    rig.Frames(1);
    a.SetTrigger("slash");
    rig.Frames(3);  // 0.3 s into the attack, past the hit
    EXPECT_EQ(rig.Count("Hit"), 1);
    rig.journal.clear();
    a.Play("attack", 0, 0.0f);
    EXPECT_EQ(a.currentStateName(), "attack");  // takes effect on the next update
    rig.Frames(3);
    EXPECT_EQ(rig.journal, (Journal{"exit attack 0.60", "enter attack 0.00", "update attack 0.20", "update attack 0.40",
                                    "update attack 0.60", "Hit"}));
    a.Play("attack", 0, 0.5f);
    rig.Frames(1);
    EXPECT_NEAR(a.normalizedTime(), 0.7f, 1e-4f);
    EXPECT_EQ(rig.Count("Hit"), 2);  // started exactly at the event's time: it fires on entry

    // An unknown state or layer is logged and changes nothing.
    a.Play("nope");
    a.Play("idle", 1);
    rig.Frames(1);
    EXPECT_EQ(a.currentStateName(), "attack");
}

TEST(Animator, SpeedZeroHoldsThePoseWhileHooksStillUpdate) {
    Rig rig;
    Animator& a = rig.Start();
    rig.Frames(1);
    a.SetTrigger("slash");
    rig.Frames(2);
    const float raised = rig.arm->transform.localRotation;
    a.speed = 0.0f;
    rig.journal.clear();
    rig.Frames(20);
    EXPECT_EQ(a.currentStateName(), "attack");
    EXPECT_FLOAT_EQ(rig.arm->transform.localRotation, raised);
    EXPECT_TRUE(rig.hitBox->activeSelf());
    EXPECT_EQ(rig.Count("update attack 0.40"), 20);
    EXPECT_EQ(rig.Count("Hit"), 0);
    // Conditions are still tested: a hurt breaks the held pose, and the pose of the new state
    // holds at its start.
    a.SetTrigger("hurt");
    rig.Frames(1);
    EXPECT_EQ(a.currentStateName(), "hurt");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);
    EXPECT_FALSE(rig.hitBox->activeSelf());
    a.speed = 1.0f;
    rig.Frames(5);
    EXPECT_EQ(a.currentStateName(), "idle");
}

TEST(Animator, RebindRestoresDefaultsPoseAndDefaultState) {
    Rig rig;
    Animator& a = rig.Start();
    rig.Frames(1);
    a.SetBool("isGround", false);
    a.SetTrigger("slash");
    rig.Frames(2);
    a.SetTrigger("hurt");
    a.Rebind();
    EXPECT_TRUE(a.GetBool("isGround"));
    EXPECT_FALSE(a.GetBool("hurt"));
    EXPECT_FALSE(rig.hitBox->activeSelf());
    EXPECT_FLOAT_EQ(rig.arm->transform.localRotation, -5.0f);
    rig.journal.clear();
    rig.Frames(1);
    EXPECT_EQ(rig.journal, (Journal{"exit attack 0.40", "enter idle 0.00", "update idle 0.10"}));
}

TEST(Animator, WrongParameterNamesAreLoggedOnceAndIgnored) {
    Rig rig;
    // Given its controller after waking, the animator binds on the first write.
    Animator& a = rig.fighter->AddComponent<Animator>();
    a.controller = &rig.controller;
    int warnings = 0;
    Log::SetConsole(false);
    Log::SetListener([&](LogLevel level, std::string_view, const GameObject*) { warnings += level == LogLevel::Warning; });
    for (int i = 0; i < 3; ++i) {
        a.SetBool("isRunning", true);  // not in this controller
        a.SetFloat("isGround", 1.0f);  // a bool, not a float
    }
    Log::SetListener({});
    Log::SetConsole(true);
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(a.bound());
    EXPECT_FALSE(a.GetBool("isRunning"));
    EXPECT_TRUE(a.GetBool("isGround"));
}

TEST(Animator, ConditionsOnBoolsFloatsAndInts) {
    Rig rig;
    rig.controller.parameters.push_back({"speedX", AnimatorParameterType::Float, {}});
    rig.controller.parameters.push_back({"combo", AnimatorParameterType::Int, {}});
    // idle → attack when on the ground, running right and at combo step 2.
    rig.controller.transitions[0].conditions = {{2, ConditionMode::Equals, {true, 0.0f, 0}},
                                                {3, ConditionMode::Greater, {false, 0.5f, 0}},
                                                {4, ConditionMode::Equals, {false, 0.0f, 2}}};
    Animator& a = rig.Start();
    rig.Frames(1);
    a.SetFloat("speedX", 1.0f);
    a.SetInteger("combo", 1);
    rig.Frames(1);
    EXPECT_EQ(a.currentStateName(), "idle");
    a.SetInteger("combo", 2);
    a.SetBool("isGround", false);
    rig.Frames(1);
    EXPECT_EQ(a.currentStateName(), "idle");
    a.SetBool("isGround", true);
    rig.Frames(1);
    EXPECT_EQ(a.currentStateName(), "attack");
    EXPECT_EQ(a.GetInteger("combo"), 2);
    EXPECT_FLOAT_EQ(a.GetFloat("speedX"), 1.0f);
}

TEST(Animator, AnExitTimeOnALoopingStateIsTestedOncePerLoop) {
    Rig rig;
    rig.controller.transitions[0].exitTime = 0.5f;  // idle → attack on "slash", half way through a loop
    Animator& a = rig.Start();
    rig.Frames(7);  // idle at 0.7: this loop's chance has passed
    a.SetTrigger("slash");
    rig.Frames(8);  // 1.5: the crossing is on this update
    EXPECT_EQ(a.currentStateName(), "idle");
    rig.Frames(1);
    EXPECT_EQ(a.currentStateName(), "attack");
}

TEST(Animator, BindingReportsMissingPartsHooksAndEventReceivers) {
    Rig rig;
    rig.attack.positions.push_back({"Body/Tail", Keys<Vec2>({{0.0f, {}}})});
    rig.attack.events.push_back({0.1f, "Roar", {}});
    rig.attack.events.push_back({0.2f, "Hit", {ClipEventArgument::Kind::Float, 0, 1.5f, {}}});  // Hit takes nothing: fine
    rig.attack.events.push_back({0.3f, "Step", {ClipEventArgument::Kind::String, 0, 0.0f, "left"}});  // Step takes an int
    rig.controller.states[2].hooks.push_back({"NoSuchHook", nlohmann::json::object()});
    rig.controller.Finish();
    Animator& a = rig.fighter->AddComponent<Animator>();
    a.controller = &rig.controller;
    auto problems = a.Bind();
    ASSERT_EQ(problems.size(), 4u) << fmt::format("{}", fmt::join(problems, "\n"));
    EXPECT_NE(problems[0].find("Body/Tail"), std::string::npos);
    EXPECT_NE(problems[1].find("NoSuchHook"), std::string::npos);
    EXPECT_NE(problems[2].find("Roar()"), std::string::npos);
    EXPECT_NE(problems[3].find("Step(string)"), std::string::npos);
    EXPECT_FALSE(a.bound());
    rig.Frames(1);  // an unbound animator stays still
    EXPECT_FLOAT_EQ(rig.arm->transform.localRotation, -5.0f);
}

TEST(Animator, ACopyBindsToItsOwnPartsAndTheListSurvivesDisablingMidFrame) {
    Rig rig;
    rig.Start();
    GameObject& twin = rig.world.Instantiate(*rig.fighter);
    auto* copy = twin.GetComponent<Animator>();
    ASSERT_TRUE(copy && copy->bound());
    rig.Frames(2);
    EXPECT_NEAR(twin.Find("Body/Arm")->transform.localRotation, 2.0f, 1e-4f);
    EXPECT_EQ(rig.world.GetSubsystem<AnimationSystem>().count(), 2u);
    rig.fighter->SetActive(false);
    rig.Frames(1);
    EXPECT_EQ(rig.world.GetSubsystem<AnimationSystem>().count(), 1u);
    EXPECT_NEAR(twin.Find("Body/Arm")->transform.localRotation, 3.0f, 1e-4f);
}

}  // namespace

TEST(Animator, TriggersAndStateChangesAreTraced) {
    Rig rig;
    Animator& a = rig.Start();
    TraceBuffer trace;
    TraceScope scope(&trace);
    rig.Frames(1);
    a.SetTrigger("slash");
    rig.Frames(1);
    EXPECT_EQ(trace.text,
              "{\"frame\":0,\"time\":0.1000,\"real\":0.1000,\"kind\":\"animator.state\",\"object\":\"Fighter\",\"from\":\"\",\"to\":\"idle\"}\n"
              "{\"frame\":1,\"time\":0.1000,\"real\":0.1000,\"kind\":\"animator.trigger\",\"object\":\"Fighter\",\"trigger\":\"slash\"}\n"
              "{\"frame\":1,\"time\":0.2000,\"real\":0.2000,\"kind\":\"animator.state\",\"object\":\"Fighter\",\"from\":\"idle\",\"to\":\"attack\"}\n");
}

TEST(Animator, ADestroyedPartStopsTheAnimatorInsteadOfLeavingItAPointerToNothing) {
    // Table: the arm object goes (with its hit box), or only the head's sprite component.
    for (bool wholeArm : {true, false}) {
        SCOPED_TRACE(wholeArm ? "arm destroyed" : "head sprite destroyed");
        Rig rig;
        Animator& a = rig.Start();
        rig.Frames(2);
        int errors = 0;
        Log::SetConsole(false);
        Log::SetListener([&](LogLevel level, std::string_view, const GameObject*) { errors += level == LogLevel::Error; });
        if (wholeArm) rig.world.Destroy(*rig.arm);
        else rig.world.Destroy(*rig.head);
        a.SetTrigger("slash");  // the attack poses the arm, the hit box and the head sprite
        rig.Frames(6);
        a.Rebind();  // puts the parts back to rest: none of the gone ones
        Log::SetListener({});
        Log::SetConsole(true);
        EXPECT_FALSE(a.bound());
        EXPECT_EQ(errors, 1);
    }
}
