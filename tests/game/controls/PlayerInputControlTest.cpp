/*
 * Feeds synthetic SDL key and gamepad events through the input system and checks which of the
 * game's actions respond. Rig injects a frame's events and ticks the world, so the callbacks have
 * run by the time a test looks at its counters. Starts tallies started phases by action name,
 * while Receiver writes down each phase it is told about. A control must be enabled, whole or by
 * map, before its actions react.
 */
#include "game/controls/PlayerInputControl.hpp"

#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace engine;
using game::InputContext;
using game::PlayerInputControl;
namespace ev = engine::input_events;

namespace {

struct Rig {
    World world;
    // Initialised from world, so it must stay declared after it.
    InputSystem& input = world.GetSubsystem<InputSystem>();
    Rig() { world.CreateScene("Test"); }
    // All the events go in before the one tick, so Press puts a key's down and up into the same
    // frame. A button action still runs through all its phases.
    void Frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) input.Inject(e);
        world.Tick(1.0f / 60);
    }
    void Press(SDL_Scancode key) { Frame({ev::Key(key, true), ev::Key(key, false)}); }
};

// Counts the started phases of every action of a collection.
struct Starts {
    std::map<std::string, int> count;
    explicit Starts(PlayerInputControl& c) {
        // The callbacks capture this, so a Starts must not be copied or moved once built. It
        // listens without enabling anything.
        for (InputAction* a : c.actions()) a->started.Add(this, a, [this, a](const InputContext&) { ++count[a->name()]; });
    }
    // Returns the tally and leaves it empty, so each check covers just the input since the last
    // call.
    std::map<std::string, int> Take() { return std::exchange(count, {}); }
};

struct Receiver : game::IPlayerInputActions {
    std::vector<std::string> calls;
    void Note(const char* what, const InputContext& c) {
        // Whatever is neither started nor performed is written down as canceled, giving entries
        // such as "Jump started".
        calls.push_back(std::string(what) + (c.started() ? " started" : c.performed() ? " performed" : " canceled"));
    }
    void OnMove(const InputContext& c) override { Note("Move", c); }
    void OnRun(const InputContext& c) override { Note("Run", c); }
    void OnJump(const InputContext& c) override { Note("Jump", c); }
    void OnEvade(const InputContext& c) override { Note("Evade", c); }
    void OnOne(const InputContext& c) override { Note("One", c); }
    void OnTwo(const InputContext& c) override { Note("Two", c); }
    void OnThree(const InputContext& c) override { Note("Three", c); }
    void OnFlower(const InputContext& c) override { Note("Flower", c); }
    void OnAppel(const InputContext& c) override { Note("Appel", c); }
    void OnFour(const InputContext& c) override { Note("Four", c); }
    void OnFive(const InputContext& c) override { Note("Five", c); }
    void OnSix(const InputContext& c) override { Note("Six", c); }
    void OnSeven(const InputContext& c) override { Note("Seven", c); }
    void OnEight(const InputContext& c) override { Note("Eight", c); }
    void OnNine(const InputContext& c) override { Note("Nine", c); }
    void OnTen(const InputContext& c) override { Note("Ten", c); }
    void OnEsc(const InputContext& c) override { Note("Esc", c); }
};

using Counts = std::map<std::string, int>;

}  // namespace

TEST(PlayerInputControl, TheContentDefinitionHasEveryMapActionBindingAndScheme) {
    Rig r;
    PlayerInputControl control(r.world);
    EXPECT_EQ(control.PlayerInput.Get().actions().size(), 17u);
    EXPECT_EQ(control.PlayerInput.Get().bindings().size(), 52u);
    EXPECT_EQ(control.UI.Get().actions().size(), 10u);
    EXPECT_EQ(control.UI.Get().bindings().size(), 25u);  // Navigate: the arrows and the d-pad
    EXPECT_EQ(control.controlSchemes().size(), 5u);
    EXPECT_EQ(control.KeyboardMouseScheme().devices.size(), 2u);
    EXPECT_EQ(control.XRScheme().bindingGroup, "XR");
    EXPECT_TRUE(control.PlayerInput.Move.initialStateCheck());
    EXPECT_EQ(control.UI.Point.type(), InputActionType::PassThrough);
    // Compares addresses: the path lookup must give the very action that the typed member refers
    // to.
    EXPECT_EQ(control.FindAction("UI/Click", true), &control.UI.Click);
}

TEST(PlayerInputControl, KeysReachTheirOwnActionsAndWAndSNeverMove) {
    Rig r;
    PlayerInputControl control(r.world);
    Starts starts(control);
    // Switches on the UI map as well as the player's, so stray starts there would show up in the
    // tally too.
    control.Enable();
    // Each key and the one action it starts; W and S jump and dash, they are not up and down.
    const std::pair<SDL_Scancode, const char*> keys[] = {
        {SDL_SCANCODE_W, "Jump"},     {SDL_SCANCODE_S, "Appel"},  {SDL_SCANCODE_J, "Flower"},  {SDL_SCANCODE_SPACE, "Evade"},
        {SDL_SCANCODE_P, "Esc"},      {SDL_SCANCODE_1, "One"},    {SDL_SCANCODE_0, "Ten"},     {SDL_SCANCODE_RSHIFT, "Run"},
        {SDL_SCANCODE_UP, "Move"},    {SDL_SCANCODE_A, "Move"},   {SDL_SCANCODE_5, "Five"},
    };
    for (auto [key, action] : keys) {
        r.Press(key);
        // The whole map is compared, so a key that starts a second action fails: S must give one
        // Appel and no Move.
        EXPECT_EQ(starts.Take(), (Counts{{action, 1}})) << SDL_GetScancodeName(key);
    }
}

// The pad plays every move: face buttons, the d-pad and RB for balls 1–5, and held LB for 6–10,
// where LB + a button is that skill alone, not also the plain button's.
TEST(PlayerInputControl, EveryMoveIsOnThePadWithLBForTheSecondFiveBalls) {
    Rig r;
    PlayerInputControl control(r.world);
    Starts starts(control);
    control.PlayerInput.Enable();  // the UI map's Submit and Cancel are on the pad too
    // The pad is announced in a frame of its own before any of its buttons are used.
    r.Frame({ev::GamepadAdded(0)});
    using B = SDL_GameControllerButton;
    const std::pair<B, const char*> plain[] = {
        {SDL_CONTROLLER_BUTTON_A, "Jump"},           {SDL_CONTROLLER_BUTTON_B, "Evade"},
        {SDL_CONTROLLER_BUTTON_X, "Flower"},         {SDL_CONTROLLER_BUTTON_Y, "Appel"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "One"},    {SDL_CONTROLLER_BUTTON_DPAD_UP, "Two"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Three"}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Four"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Five"}, {SDL_CONTROLLER_BUTTON_START, "Start"},
    };
    for (auto [button, action] : plain) {
        r.Frame({ev::GamepadButton(0, button, true), ev::GamepadButton(0, button, false)});
        // The last row is labelled by its button, Start, but the action expected from it is Esc.
        EXPECT_EQ(starts.Take(), (Counts{{std::string(action) == "Start" ? "Esc" : action, 1}})) << action;
    }
    // The d-pad and RB again, now with LB held: left must give Six alone, where plain left gave
    // One. A still jumps, as it has no second meaning.
    const std::pair<B, const char*> banked[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Six"},    {SDL_CONTROLLER_BUTTON_DPAD_UP, "Seven"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Eight"}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Nine"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Ten"}, {SDL_CONTROLLER_BUTTON_A, "Jump"},  // not banked
    };
    // Only the press is sent, so LB stays held through the whole loop below.
    r.Frame({ev::GamepadButton(0, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true)});
    EXPECT_TRUE(starts.Take().empty()) << "LB alone does nothing";
    for (auto [button, action] : banked) {
        r.Frame({ev::GamepadButton(0, button, true), ev::GamepadButton(0, button, false)});
        EXPECT_EQ(starts.Take(), (Counts{{action, 1}})) << "LB + " << action;
    }
    // LB is let go first, so the trigger and stick are tried without it.
    r.Frame({ev::GamepadButton(0, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false)});
    r.Frame({ev::GamepadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f), ev::GamepadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, -1.0f)});
    // Two axes moved in one frame start one action each.
    EXPECT_EQ(starts.Take(), (Counts{{"Run", 1}, {"Move", 1}}));
    EXPECT_EQ(control.PlayerInput.Move.ReadValue<Vec2>().x, -1.0f);
}

TEST(PlayerInputControl, TwoInstancesThePlayersMapOffAndThePauseKeyStillWorks) {
    Rig r;
    // Both read the same input system, but each has its own maps to switch on and off.
    PlayerInputControl player(r.world), screen(r.world);
    int pauses = 0, jumps = 0;
    screen.PlayerInput.Esc.started.Add([&](const InputContext&) { ++pauses; });
    player.PlayerInput.Jump.started.Add([&](const InputContext&) { ++jumps; });
    player.Enable();
    screen.asset.Enable();
    // Turns off one map of one instance: the player's UI map stays on, and so does everything of
    // the screen's.
    player.PlayerInput.Disable();  // the player died
    r.Press(SDL_SCANCODE_P);
    r.Press(SDL_SCANCODE_W);
    EXPECT_EQ(pauses, 1);
    // W still reaches the screen's own Jump, but this counter listens to the player's, which is
    // off.
    EXPECT_EQ(jumps, 0);
    EXPECT_FALSE(player.PlayerInput.enabled());
    EXPECT_TRUE(player.UI.enabled());
}

TEST(PlayerInputControl, ReceiversAreRegisteredOnceAndRemovedWhole) {
    Rig r;
    PlayerInputControl control(r.world);
    control.Enable();
    Receiver a, b;
    control.PlayerInput.AddCallbacks(&a);
    control.PlayerInput.AddCallbacks(&a);  // a second time registers nothing more
    control.PlayerInput.AddCallbacks(nullptr);
    control.PlayerInput.RemoveCallbacks(&b);  // never registered: ignored
    r.Press(SDL_SCANCODE_W);
    // One press makes three calls; a double registration would have made six.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"Jump started", "Jump performed", "Jump canceled"}));

    control.PlayerInput.SetCallbacks(&b);  // replaces a
    a.calls.clear();
    r.Press(SDL_SCANCODE_J);
    EXPECT_TRUE(a.calls.empty());
    // J was pressed once, so b hears its three phases while a, now replaced, hears none.
    EXPECT_EQ(b.calls.size(), 3u);

    // After this no phase of any action may reach b, hence the empty list and not just a shorter
    // one.
    control.PlayerInput.RemoveCallbacks(&b);
    b.calls.clear();
    r.Press(SDL_SCANCODE_J);
    EXPECT_TRUE(b.calls.empty());
}
