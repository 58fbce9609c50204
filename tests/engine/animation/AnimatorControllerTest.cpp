/*
 * Loads animator controllers from JSON fixtures and checks both the loaded data and how it plays.
 * The hook and the component below append to one shared list of calls, which lets a test check the
 * order of state entries and clip events. A good file is bound to a small tree of objects and
 * ticked through its states; a broken one must fail to load and leave its full list of problems in
 * errors.
 */
#include "engine/animation/AnimatorController.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Points at the running fixture's list. The hook and Voice use it without a null check, so they
// may only be called while a ControllerFixture is alive.
std::vector<std::string>* gCalls = nullptr;

// A hook with a field set from the controller file.
class LoadedHook : public StateMachineBehaviour {
public:
    std::string label;
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { gCalls->push_back("enter " + label); }
};
// Registration lets a controller file name the hook by its type; an unregistered name is a load
// error, as the broken file shows.
RIPOSTE_STATE_HOOK(LoadedHook);
RIPOSTE_REFLECT(LoadedHook, t) { t.Field("label", &LoadedHook::label); }

class Voice : public Component {
    RIPOSTE_COMPONENT(Voice)
public:
    void Swing() { gCalls->push_back("Swing"); }
    void Shout(const std::string& word) { gCalls->push_back("Shout " + word); }
};
// Clip events find their receiver's methods by these names, so renaming one here breaks the clips
// that call it.
RIPOSTE_REFLECT(Voice, t) {
    t.Operation("Swing", &Voice::Swing);
    t.Operation("Shout", &Voice::Shout);
}

// world must stay declared before assets, since members are initialised in order and assets refers
// to a subsystem of world.
struct ControllerFixture : ::testing::Test {
    World world;
    Assets& assets = world.GetSubsystem<Assets>();
    std::vector<LoadError> errors;
    std::vector<std::string> calls;
    ControllerFixture() {
        // Set before any load, because the asset paths in the tests are relative to it.
        assets.SetContentRoot(RIPOSTE_TEST_FIXTURES);
        gCalls = &calls;
    }
    ~ControllerFixture() override { gCalls = nullptr; }
    // One problem per line, used both as a failure message and as the text searched for expected
    // errors.
    std::string Errors() const {
        std::string s;
        for (auto& e : errors) s += e.ToString() + "\n";
        return s;
    }
};

TEST_F(ControllerFixture, AControllerFileLoadsAndPlaysOnAFighter) {
    const AnimatorController* c = assets.Load<AnimatorController>("animation/fighter.json", errors);
    ASSERT_NE(c, nullptr) << Errors();
    ASSERT_EQ(c->parameters.size(), 5u);
    EXPECT_EQ(c->parameters[4].type, AnimatorParameterType::Int);
    EXPECT_EQ(c->parameters[4].defaultValue.intValue, 2);
    ASSERT_EQ(c->states.size(), 3u);
    EXPECT_TRUE(c->states[0].loop);    // from the clip
    EXPECT_FALSE(c->states[2].loop);   // the state overrides its clip
    // Three states but two clips: a shared clip is listed once.
    EXPECT_EQ(c->clips().size(), 2u);  // idle's clip is shared by two states

    GameObject& fighter = world.CreateObject("Fighter");
    GameObject& body = world.CreateObject("Body", &fighter);
    GameObject& arm = world.CreateObject("Arm", &body);
    GameObject& box = world.CreateObject("SlashBox", &arm);
    // Starts off, so finding it on during the slash proves that the clip switched it.
    box.SetActive(false);
    // Added before Bind, which reports clip events that have no receiver.
    fighter.AddComponent<Voice>();
    Animator& a = fighter.AddComponent<Animator>();
    LoadContext ctx("scenes/test.json", errors);
    ctx.assets = &assets;
    ASSERT_TRUE(reflect::ReadFields(a, nlohmann::json{{"controller", "asset:animation/fighter.json"}, {"speed", 1}}, ctx)) << Errors();
    // Compared by address: the reference in the JSON must yield the controller already loaded, not
    // a second one.
    EXPECT_EQ(a.controller, c);
    ASSERT_TRUE(a.Bind().empty());

    world.Tick(0.25f);
    EXPECT_NEAR(body.transform.localPosition.y, 0.5f, 1e-5f);
    a.SetTrigger("slash");
    world.Tick(0.1f);  // the state runs at twice the clip's speed: 0.2 s into the slash
    EXPECT_EQ(a.currentStateName(), "slash");
    EXPECT_EQ(body.transform.localPosition, (Vec2{}));  // idle's bob goes back to rest
    EXPECT_FLOAT_EQ(arm.transform.localRotation, 120.0f);
    EXPECT_EQ(arm.transform.localScale, (Vec2{1.5f, 1.0f}));
    EXPECT_TRUE(box.activeSelf());
    // The state's hook runs first, then the events passed in the first 0.2 s of the clip, with
    // Shout's word taken from the clip.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter cut", "Swing", "Shout ha"}));

    // "hurt" may restart the hurt state itself.
    a.SetTrigger("hurt");
    world.Tick(0.1f);
    a.SetTrigger("hurt");
    world.Tick(0.1f);
    EXPECT_EQ(a.currentStateName(), "hurt");
    // One 0.1 s frame after the restart gives 0.1; had the state simply run on, two frames would
    // have given 0.2.
    EXPECT_NEAR(a.normalizedTime(), 0.1f, 1e-5f);
    // Leaving the slash must return the box to its starting state.
    EXPECT_FALSE(box.activeSelf());
}

// Loading carries on past the first problem, into the clips the controller refers to, and returns
// null once all are gathered.
TEST_F(ControllerFixture, BrokenFilesListEveryProblemWithItsPlace) {
    EXPECT_EQ(assets.Load<AnimatorController>("animation/broken_controller.json", errors), nullptr);
    const std::string all = Errors();
    // Each entry gives the file, the JSON path inside it and the message, or the beginning of it.
    const char* expected[] = {
        "broken_controller.json: /parameters/0/default: a trigger starts unset",
        "broken_controller.json: /parameters/1/type: expected \"bool\", \"float\", \"int\" or \"trigger\"",
        "broken_controller.json: /states/0/hooks/0/type: no state hook is registered as \"NoSuchHook\"",
        "broken_controller.json: /states/1/speed: expected a speed of 0 or above",
        "broken_clip.json: /parts/Arm/rotation/1: key time 0.6 must lie in 0 … length",
        "broken_clip.json: /parts/Arm/spin: unknown member",
        "broken_clip.json: /parts/Leg/position/1: key time 0.2 must lie in 0 … length and not before",
        "broken_clip.json: /events/0/operation: expected this member",
        "broken_controller.json: /defaultState: no state \"stand\"",
        "broken_controller.json: /transitions/0/to: no state \"nowhere\"",
        "broken_controller.json: /transitions/1/conditions/0/greater: a trigger parameter cannot be tested",
        "broken_controller.json: /transitions/2: a transition needs conditions or an exit time",
    };
    // Searched as substrings, so neither the order of the problems nor additional ones matter.
    for (const char* e : expected) EXPECT_NE(all.find(e), std::string::npos) << e << "\nin:\n" << all;
}

}  // namespace
