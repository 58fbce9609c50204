/*
 * Checks input actions from their JSON definition to the callbacks they raise. A definition is
 * parsed once, assets are built from it, and injected SDL events turn into started, performed and
 * canceled phases during a tick. Most tests enable an asset, feed frames through Rig and compare
 * the lines that PhaseLog wrote, which pins down order and values together. The last test feeds
 * faulty definitions to the parser and checks where each fault is reported.
 */
#include "engine/input/InputActionAsset.hpp"

#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
namespace ev = engine::input_events;

namespace {

// A small asset: a button, a value driven by a gamepad stick and a Dpad composite, a
// pass-through, and a second map.
const char* kDefinition = R"({
  "name": "Test",
  "maps": [
    { "name": "Fight",
      "actions": [
        { "name": "Jump", "type": "Button", "expectedControlType": "Button" },
        { "name": "Move", "type": "Value", "expectedControlType": "Vector2", "initialStateCheck": true },
        { "name": "Guard", "type": "Button", "expectedControlType": "Button", "initialStateCheck": true },
        { "name": "Point", "type": "PassThrough", "expectedControlType": "Vector2" } ],
      "bindings": [
        { "path": "<Keyboard>/w", "action": "Jump", "groups": "Keys" },
        { "path": "<Gamepad>/buttonSouth", "action": "Jump", "groups": ";Pad" },
        { "path": "<Gamepad>/leftStick", "action": "Move", "groups": "Pad" },
        { "name": "Arrows", "path": "Dpad", "action": "Move", "isComposite": true },
        { "name": "up", "path": "<Keyboard>/upArrow", "action": "Move", "isPartOfComposite": true, "groups": "Keys" },
        { "name": "down", "path": "<Keyboard>/downArrow", "action": "Move", "isPartOfComposite": true, "groups": "Keys" },
        { "name": "left", "path": "<Keyboard>/leftArrow", "action": "Move", "isPartOfComposite": true, "groups": "Keys" },
        { "name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true, "groups": "Keys" },
        { "name": "right", "path": "<Keyboard>/rightArrow", "action": "Move", "isPartOfComposite": true, "groups": "Keys" },
        { "path": "<Keyboard>/g", "action": "Guard", "groups": "Keys" },
        { "path": "<Mouse>/position", "action": "Point", "groups": "Keys" } ] },
    { "name": "Menu",
      "actions": [ { "name": "Back", "type": "Button" } ],
      "bindings": [ { "path": "*/{Cancel}", "action": "Back", "groups": "Keys;Pad" } ] } ],
  "controlSchemes": [
    { "name": "Keys", "devices": [ { "devicePath": "<Keyboard>" } ] },
    { "name": "Pad", "devices": [ { "devicePath": "<Gamepad>" } ] } ]
})";

// The parser lists problems instead of throwing, so each one is turned into a test failure here.
// Otherwise a typo in the definition would only show up later as an action that does not respond.
InputActionDefinition Definition(const char* text = kDefinition) {
    std::vector<InputActionDefinition::Problem> problems;
    InputActionDefinition d = InputActionDefinition::Parse(nlohmann::json::parse(text), problems);
    for (auto& p : problems) ADD_FAILURE() << p.path << ": " << p.message;
    return d;
}

// Holds what every action test needs. The member order matters: input is a reference taken from
// world, so world has to be constructed first.
struct Rig {
    World world;
    InputSystem& input = world.GetSubsystem<InputSystem>();
    InputActionDefinition definition = Definition();
    Rig() { world.CreateScene("Test"); }
    // Injects the events in order and then ticks once, so they all fall in the same frame. With no
    // events it is a frame in which held controls simply stay held.
    void Frame(std::initializer_list<SDL_Event> events = {}) {
        for (const SDL_Event& e : events) input.Inject(e);
        world.Tick(1.0f / 60);
    }
};

// Writes "started(1,0)" and the like for every phase of the actions it watches.
struct PhaseLog {
    std::vector<std::string> lines;
    // Subscribes to all three phases with one handler, so lines from several watched actions land
    // in one list in the order they fired.
    void Watch(InputAction& a) {
        a.started.Add(this, &PhaseLog::On);
        a.performed.Add(this, &PhaseLog::On);
        a.canceled.Add(this, &PhaseLog::On);
    }
    void On(const InputAction::CallbackContext& c) {
        const char* phase = c.started() ? "started" : c.performed() ? "performed" : "canceled";
        // Reading a button as a Vec2 puts its value in x, so a pressed button logs as (1.00,0.00)
        // and one format serves every action.
        Vec2 v = c.ReadValue<Vec2>();
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s %s(%.2f,%.2f)", c.action->name().c_str(), phase, v.x, v.y);
        lines.emplace_back(buf);
    }
    // Hands over the lines and leaves the list empty, so each check sees only what happened since
    // the last one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(InputAction, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
    Rig r;
    InputActionAsset asset(r.input, r.definition);
    // The "map/action" form picks the map, and true makes a failed lookup throw instead of
    // returning null, so the dereference never meets null.
    InputAction& jump = *asset.FindAction("Fight/Jump", true);
    PhaseLog log;
    log.Watch(jump);
    asset.Enable();

    r.Frame({ev::Key(SDL_SCANCODE_W, true)});
    EXPECT_EQ(log.Take(), (Lines{"Jump started(1.00,0.00)", "Jump performed(1.00,0.00)"}));
    // True only in the frame of the press, while IsPressed below stays true for as long as the key
    // is held.
    EXPECT_TRUE(jump.WasPressedThisFrame());
    r.Frame();  // held: nothing new
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(jump.IsPressed());
    EXPECT_FALSE(jump.WasPressedThisFrame());
    r.Frame({ev::Key(SDL_SCANCODE_W, false)});
    EXPECT_EQ(log.Take(), (Lines{"Jump canceled(0.00,0.00)"}));
    EXPECT_TRUE(jump.WasReleasedThisFrame());

    // A tap inside one frame still goes through every phase.
    r.Frame({ev::Key(SDL_SCANCODE_W, true), ev::Key(SDL_SCANCODE_W, false)});
    // Started, performed and canceled. Events are handled one by one, so the release does not hide
    // the press before it.
    EXPECT_EQ(log.Take().size(), 3u);

    // Disabled: nothing at all.
    asset.Disable();
    r.Frame({ev::Key(SDL_SCANCODE_W, true)});
    EXPECT_TRUE(log.Take().empty());
    // The key is down, but a disabled action does not follow its controls.
    EXPECT_FALSE(jump.IsPressed());
}

TEST(InputAction, DpadCompositeGivesNormalisedDirectionsAsAValue) {
    Rig r;
    InputActionAsset asset(r.input, r.definition);
    PhaseLog log;
    log.Watch(*asset.FindAction("Move", true));
    asset.Enable();

    r.Frame({ev::Key(SDL_SCANCODE_RIGHT, true)});
    EXPECT_EQ(log.Take(), (Lines{"Move started(1.00,0.00)", "Move performed(1.00,0.00)"}));
    // Right and up together give (1,1), which is scaled to length 1: 1 / sqrt(2) = 0.71 on each
    // axis.
    r.Frame({ev::Key(SDL_SCANCODE_UP, true)});
    EXPECT_EQ(log.Take(), (Lines{"Move performed(0.71,0.71)"}));  // diagonals are not longer
    r.Frame({ev::Key(SDL_SCANCODE_A, true), ev::Key(SDL_SCANCODE_LEFT, true)});
    EXPECT_EQ(log.Take(), (Lines{"Move performed(0.00,1.00)"}));  // left and right cancel out; a second left key adds nothing
    // Right, left and A are still down, but their sum is zero, and a value action at zero is
    // canceled whatever keys are held.
    r.Frame({ev::Key(SDL_SCANCODE_UP, false)});
    EXPECT_EQ(log.Take(), (Lines{"Move canceled(0.00,0.00)"}));
    // With right gone the two left keys remain, and they count as a single push of -1. The action
    // had been canceled, so it goes through started again.
    r.Frame({ev::Key(SDL_SCANCODE_RIGHT, false)});
    EXPECT_EQ(log.Take(), (Lines{"Move started(-1.00,0.00)", "Move performed(-1.00,0.00)"}));
    EXPECT_EQ(asset.FindAction("Move")->ReadValue<Vec2>(), (Vec2{-1, 0}));
}

TEST(InputAction, TheStrongestBindingDrivesTheActionAndUnpluggingCancels) {
    Rig r;
    InputActionAsset asset(r.input, r.definition);
    PhaseLog log;
    log.Watch(*asset.FindAction("Move", true));
    asset.Enable();
    // The pad has to be added before its axis event, and both can arrive in the same frame.
    r.Frame({ev::GamepadAdded(1), ev::GamepadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.5f)});
    Lines lines = log.Take();
    ASSERT_EQ(lines.size(), 2u);
    // Only the start of the line is compared, so the exact value read from a half-pushed stick is
    // left open.
    EXPECT_EQ(lines[0].substr(0, 12), "Move started");
    r.Frame({ev::Key(SDL_SCANCODE_DOWN, true)});
    EXPECT_EQ(log.Take(), (Lines{"Move performed(0.00,-1.00)"}));  // the full key push beats the half stick
    // Releasing the key hands the action back to the stick, and removing the pad then takes the
    // stick away, hence two lines from one frame.
    r.Frame({ev::Key(SDL_SCANCODE_DOWN, false), ev::GamepadRemoved(1)});
    lines = log.Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Move canceled(0.00,0.00)");
}

TEST(InputAction, InitialStateCheckDecidesWhetherHeldControlsCountAtEnable) {
    Rig r;
    // All three keys go down before the asset exists, so only an initial state check can notice
    // them.
    r.Frame({ev::Key(SDL_SCANCODE_W, true), ev::Key(SDL_SCANCODE_G, true), ev::Key(SDL_SCANCODE_RIGHT, true)});
    InputActionAsset asset(r.input, r.definition);
    PhaseLog log;
    for (const char* name : {"Jump", "Guard", "Move"}) log.Watch(*asset.FindAction(name, true));
    asset.Enable();
    // The check takes effect in a tick after Enable, so one frame without events is needed.
    r.Frame();
    // Move and Guard check their initial state (in map order); Jump waits for a fresh press.
    EXPECT_EQ(log.Take(), (Lines{"Move started(1.00,0.00)", "Move performed(1.00,0.00)", "Guard started(1.00,0.00)",
                                 "Guard performed(1.00,0.00)"}));
    r.Frame({ev::Key(SDL_SCANCODE_W, false)});
    // Jump never started, so the release has nothing to cancel.
    EXPECT_TRUE(log.Take().empty());
    r.Frame({ev::Key(SDL_SCANCODE_W, true)});
    EXPECT_EQ(log.Take(), (Lines{"Jump started(1.00,0.00)", "Jump performed(1.00,0.00)"}));
}

TEST(InputAction, DisablingCancelsWhatIsInProgressAndAHandlerMayDisableItsOwnMap) {
    Rig r;
    InputActionAsset asset(r.input, r.definition);
    InputActionMap& fight = *asset.FindActionMap("Fight", true);
    InputAction& jump = *fight.FindAction("Jump");
    PhaseLog log;
    log.Watch(jump);
    fight.Enable();
    r.Frame({ev::Key(SDL_SCANCODE_W, true)});
    // Throws away the lines of the press, so that the next check sees only the cancel.
    log.Take();
    fight.Disable();
    // Disabling cancels at once, without waiting for a tick.
    EXPECT_EQ(log.Take(), (Lines{"Jump canceled(0.00,0.00)"}));

    fight.Enable();
    // Added after the log's own handler, so "started" is written before the map is disabled from
    // inside the callback.
    jump.started.Add([&](const InputAction::CallbackContext&) { fight.Disable(); });
    // The key is still held from before, and Jump has no initial state check, so it must be
    // released to allow a fresh press.
    r.Frame({ev::Key(SDL_SCANCODE_W, false)});
    r.Frame({ev::Key(SDL_SCANCODE_W, true)});
    // Started, then canceled by the disable; never performed.
    EXPECT_EQ(log.Take(), (Lines{"Jump started(1.00,0.00)", "Jump canceled(0.00,0.00)"}));
    EXPECT_FALSE(fight.enabled());
}

// Enabled state belongs to the asset, not to the shared definition: turning off the player's map
// leaves the screen's map of the same name running.
TEST(InputAction, TwoInstancesOfOneDefinitionAreEnabledIndependently) {
    Rig r;
    InputActionAsset player(r.input, r.definition), screen(r.input, r.definition);
    PhaseLog playerLog, screenLog;
    playerLog.Watch(*player.FindAction("Jump"));
    screenLog.Watch(*screen.FindAction("Jump"));
    player.Enable();
    screen.Enable();
    player.FindActionMap("Fight")->Disable();
    r.Frame({ev::Key(SDL_SCANCODE_W, true)});
    EXPECT_TRUE(playerLog.Take().empty());
    EXPECT_EQ(screenLog.Take().size(), 2u);
    // Contains goes by the action object itself, so an action with the same name from another
    // asset is not a member.
    EXPECT_FALSE(player.Contains(*screen.FindAction("Jump")));
}

TEST(InputAction, BindingMaskAndUsagesAndPassThrough) {
    Rig r;
    InputActionAsset asset(r.input, r.definition);
    PhaseLog log;
    log.Watch(*asset.FindAction("Jump"));
    log.Watch(*asset.FindAction("Back"));
    log.Watch(*asset.FindAction("Point"));
    // Lets through only bindings whose groups include "Pad". Jump's ";Pad" and Back's "Keys;Pad"
    // both match, so a leading semicolon and further groups do no harm.
    asset.SetBindingMask("Pad");
    asset.Enable();
    r.Frame({ev::GamepadAdded(4), ev::Key(SDL_SCANCODE_W, true), ev::MouseMotion({10, 10})});
    EXPECT_TRUE(log.Take().empty());  // keyboard and mouse bindings are masked out
    // The B button reaches Back through the {Cancel} usage; the binding names no device or button.
    // Escape does the same further down.
    r.Frame({ev::GamepadButton(4, SDL_CONTROLLER_BUTTON_A, true), ev::GamepadButton(4, SDL_CONTROLLER_BUTTON_B, true)});
    EXPECT_EQ(log.Take(), (Lines{"Jump started(1.00,0.00)", "Jump performed(1.00,0.00)", "Back started(1.00,0.00)",
                                 "Back performed(1.00,0.00)"}));

    // Removes the mask while the asset is enabled, so the keyboard and mouse bindings count again
    // from here on.
    asset.SetBindingMask(std::nullopt);
    r.Frame({ev::Key(SDL_SCANCODE_ESCAPE, true), ev::MouseMotion({20, 30}), ev::MouseMotion({20, 30})});
    // Unmasked, the pointer's position is news at the first event; a repeat of a position is not.
    // Escape is Back too, but Back is held already.
    EXPECT_EQ(log.Take(), (Lines{"Point performed(10.00,10.00)", "Point performed(20.00,30.00)"}));

    InputAction* action = nullptr;
    // Only the path is filled in, so the other members do not narrow the search.
    InputBinding mask;
    mask.path = "<Keyboard>/leftArrow";
    // The index counts the bindings of the action that was found, not of the map: in the map this
    // binding is number 6, among Move's own it is 4. The action itself comes back through the
    // second argument.
    EXPECT_EQ(asset.FindBinding(mask, action), 4);  // stick, composite, up, down, then this part
    EXPECT_EQ(action, asset.FindAction("Move"));
    EXPECT_EQ(asset.FindControlSchemeIndex("Pad"), 1);
    // An unknown scheme gives -1; it does not throw.
    EXPECT_EQ(asset.FindControlSchemeIndex("Touch"), -1);
}

// The same lookup has two manners: without the flag a missing name gives null, which the caller
// must check, and with it the lookup throws std::invalid_argument.
TEST(InputAction, LookupsFailLoudlyWhenAsked) {
    Rig r;
    InputActionAsset asset(r.input, r.definition);
    EXPECT_EQ(asset.FindAction("Nope"), nullptr);
    EXPECT_THROW(asset.FindAction("Fight/Back", true), std::invalid_argument);  // Back lives in Menu
    EXPECT_THROW(asset.FindActionMap("UI", true), std::invalid_argument);
}

// Each case is a small definition with one deliberate fault, and the parser must name the exact
// place as a slash-separated path, with array elements given by index from 0.
TEST(InputActionDefinition, ReportsEveryFaultWithItsPlace) {
    // The path must match in full, while the message is only a fragment, so the wording around it
    // can change freely.
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Toggle"}]}]})", "/maps/0/actions/0/type", "expected \"Value\""},
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Button"}],"bindings":[{"path":"<Keyboard>/nokey","action":"A"}]}]})",
         "/maps/0/bindings/0/path", "no control \"nokey\""},
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Button"}],"bindings":[{"path":"<Keyboard>/w","action":"B"}]}]})",
         "/maps/0/bindings/0/action", "no action \"B\""},
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Value"}],"bindings":[{"name":"up","path":"<Keyboard>/w","action":"A","isPartOfComposite":true}]}]})",
         "/maps/0/bindings/0", "must follow its composite"},
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Value"}],"bindings":[{"path":"Stick","action":"A","isComposite":true}]}]})",
         "/maps/0/bindings/0/path", "expected a composite"},
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Value"}],"bindings":[{"path":"Dpad","action":"A","isComposite":true},{"name":"upp","path":"<Keyboard>/w","action":"A","isPartOfComposite":true}]}]})",
         "/maps/0/bindings/1/name", "expected a part"},
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Button"}],"bindings":[{"path":"<Keyboard>/w","action":"A","groups":";Keys"}]}],"controlSchemes":[{"name":"Pad"}]})",
         "/maps/0/bindings/0/groups", "no control scheme has the binding group \"Keys\""},
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Button","interactions":"Hold"}]}]})", "/maps/0/actions/0/interactions", "not supported"},
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Button"},{"name":"A","type":"Button"}]}]})", "/maps/0/actions/1/name", "a second action"},
        {R"({"maps":[],"controlSchemes":[{"name":"S","devices":[{"devicePath":"<Wheel>"}]}]})", "/controlSchemes/0/devices/0/devicePath", "expected a device layout"},
        {R"({"mapz":[]})", "/mapz", "unknown member"},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so that a problem from an earlier definition cannot satisfy
        // a later one.
        std::vector<InputActionDefinition::Problem> problems;
        InputActionDefinition::Parse(nlohmann::json::parse(c.json), problems);
        bool found = false;
        // One matching problem is enough; the parser may report others for the same definition
        // without failing the case.
        for (auto& p : problems) found |= p.path == c.path && p.message.find(c.message) != std::string::npos;
        // On failure it prints the definition, what was wanted and the first problem reported; the
        // empty list is handled apart because problems[0] would not exist.
        EXPECT_TRUE(found) << c.json << "\n  wanted " << c.path << ": " << c.message
                           << (problems.empty() ? "\n  got no problem" : "\n  got " + problems[0].path + ": " + problems[0].message);
    }
}
