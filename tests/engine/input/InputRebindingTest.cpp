/*
 * Checks rebinding by its effect on play: a test changes a binding, presses the control and looks
 * at which actions start. A small two-map definition stands in for game content, and Rig puts a
 * world, its settings folder and an enabled asset around it. Rig's constructor applies the stored
 * controls before it makes the asset, so a second Rig on the same folder shows what was kept. Key
 * and Pad inject presses, tick the world and return the starts counted since the last such call.
 */
#include "engine/input/InputRebinding.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SettingsSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace engine;
namespace ev = engine::input_events;
namespace fs = std::filesystem;
using Outcome = InputRebinding::Outcome;

namespace {

// A fight map with keys and pad buttons, a bank of two skills behind LB, a stick, and a menu
// whose back action is read through a usage on both devices.
const char* kDefinition = R"({
  "name": "Test",
  "maps": [
    { "name": "Fight",
      "actions": [
        { "name": "Jump", "type": "Button" }, { "name": "Dash", "type": "Button" }, { "name": "Pause", "type": "Button" },
        { "name": "Skill1", "type": "Button" }, { "name": "Skill6", "type": "Button" }, { "name": "Skill7", "type": "Button" },
        { "name": "Move", "type": "Value", "expectedControlType": "Vector2" } ],
      "bindings": [
        { "path": "<Keyboard>/w", "action": "Jump" },
        { "path": "<Gamepad>/buttonSouth", "action": "Jump" },
        { "path": "<Keyboard>/s", "action": "Dash" },
        { "path": "<Keyboard>/p", "action": "Pause" },
        { "path": "<Gamepad>/start", "action": "Pause" },
        { "path": "<Gamepad>/dpad/left", "action": "Skill1" },
        { "name": "LB", "path": "OneModifier", "action": "Skill6", "isComposite": true },
        { "name": "modifier", "path": "<Gamepad>/leftShoulder", "action": "Skill6", "isPartOfComposite": true },
        { "name": "binding", "path": "<Gamepad>/dpad/left", "action": "Skill6", "isPartOfComposite": true },
        { "name": "LB", "path": "OneModifier", "action": "Skill7", "isComposite": true },
        { "name": "modifier", "path": "<Gamepad>/leftShoulder", "action": "Skill7", "isPartOfComposite": true },
        { "name": "binding", "path": "<Gamepad>/dpad/up", "action": "Skill7", "isPartOfComposite": true },
        { "path": "<Gamepad>/leftStick", "action": "Move" } ] },
    { "name": "Menu",
      "actions": [ { "name": "Back", "type": "Button" } ],
      "bindings": [ { "path": "*/{Cancel}", "action": "Back" } ] } ]
})";

// Problems the parser reports become test failures, but the definition is returned all the same,
// so a broken fixture shows up by path and message and the test still runs on.
InputActionDefinition Definition(const std::string& text) {
    std::vector<InputActionDefinition::Problem> problems;
    InputActionDefinition d = InputActionDefinition::Parse(nlohmann::json::parse(text), problems);
    for (auto& p : problems) ADD_FAILURE() << p.path << ": " << p.message;
    return d;
}

// The process id in the name keeps test processes running side by side out of each other's
// folders. A leftover with the same name is deleted, and the folder itself is not created here.
fs::path FreshFolder(const char* name) {
    fs::path dir = fs::path(::testing::TempDir()) / (std::string("riposte-rebind-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

// The member order matters: input is a reference into world, and asset is declared after world and
// definition so that it is destroyed before them. The started handlers capture this, so a Rig has
// to stay where it was built.
struct Rig {
    World world;
    InputSystem& input = world.GetSubsystem<InputSystem>();
    InputActionDefinition definition;
    std::unique_ptr<InputActionAsset> asset;
    std::map<std::string, int> starts;

    explicit Rig(const fs::path& folder, const std::string& text = kDefinition) : definition(Definition(text)) {
        world.CreateScene("Test");
        // The folder has to be set before the stored controls are applied on the lines below,
        // since that is where a test's earlier world left them.
        world.GetSubsystem<SettingsSystem>().SetFolder(folder);
        // As the game does at start-up: the stored controls before any asset is made.
        InputRebinding::Apply(input, settings());
        asset = std::make_unique<InputActionAsset>(input, definition);
        // Starts are counted under the bare action name without its map, so two maps of a test
        // definition should not share an action name.
        for (InputAction* a : asset->actions()) a->started.Add([this, a](const InputAction::CallbackContext&) { ++starts[a->name()]; });
        asset->Enable();
        // The pad is connected as device 0 in a frame of its own, so it is there before the first
        // button event, which Pad sends with the same id.
        Frame({ev::GamepadAdded(0)});
    }
    Settings& settings() { return world.GetSubsystem<SettingsSystem>().settings(); }
    InputActionMap& fight() const { return *asset->FindActionMap("Fight"); }
    InputActionMap& menu() const { return *asset->FindActionMap("Menu"); }
    /// Index of the first binding of `action` whose path is `path`.
    size_t Binding(const InputActionMap& map, const char* action, const char* path) const {
        // The search goes by the path the content gives, which a rebind leaves in place: Jump's
        // key is still found under W after it has moved to K. When nothing matches, the test is
        // marked failed and index 0 is returned.
        for (size_t i = 0; i < map.bindings().size(); ++i)
            if (map.bindings()[i].action == action && map.bindings()[i].path == path) return i;
        ADD_FAILURE() << "no binding " << action << " " << path;
        return 0;
    }
    // All the events go in before the one tick, so they belong to the same frame.
    void Frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) input.Inject(e);
        world.Tick(1.0f / 60);
    }
    /// The actions one press starts.
    std::map<std::string, int> Key(SDL_Scancode key) {
        // Press and release fall in one frame, so a tap shorter than a frame must still start its
        // action.
        Frame({ev::Key(key, true), ev::Key(key, false)});
        // The exchange returns the counts and leaves the map empty, so the next call starts from
        // zero.
        return std::exchange(starts, {});
    }
    // Each held button goes down in its own frame before the tap and comes up after it. With LB
    // held and d-pad up tapped that makes three frames: LB down, up pressed and released, LB up.
    // An action started by the held button would be counted too.
    std::map<std::string, int> Pad(std::initializer_list<SDL_GameControllerButton> held, SDL_GameControllerButton button) {
        for (auto h : held) Frame({ev::GamepadButton(0, h, true)});
        Frame({ev::GamepadButton(0, button, true), ev::GamepadButton(0, button, false)});
        for (auto h : held) Frame({ev::GamepadButton(0, h, false)});
        return std::exchange(starts, {});
    }
};

using Starts = std::map<std::string, int>;

TEST(InputRebinding, ARebindIsStoredAndTheNextWorldFindsItAfterAContentUpdate) {
    const fs::path folder = FreshFolder("persist");
    {
        // The scope ends this world before the next one is built, so the folder is the only place
        // the second Rig can learn the rebind from.
        Rig r(folder);
        InputRebinding rebinding(r.input, &r.settings());
        auto result = rebinding.Rebind(r.fight(), r.Binding(r.fight(), "Jump", "<Keyboard>/w"), InputDevice::Keyboard, "<Keyboard>/k");
        EXPECT_EQ(result.outcome, Outcome::Bound);
        EXPECT_EQ(r.Key(SDL_SCANCODE_K), (Starts{{"Jump", 1}}));
        EXPECT_EQ(r.Key(SDL_SCANCODE_W), Starts{});
        EXPECT_EQ(r.Pad({}, SDL_CONTROLLER_BUTTON_A), (Starts{{"Jump", 1}})) << "the pad keeps its own";
    }
    // The content has moved on: a new action with a binding ahead of every old one.
    std::string updated = kDefinition;
    // Replacing zero characters inserts the text in front of the match. With Taunt's binding put
    // in the same way, Jump's W moves from index 0 to index 1, so an override remembered by index
    // would land on Taunt.
    updated.replace(updated.find(R"({ "name": "Jump")"), 0, R"({ "name": "Taunt", "type": "Button" }, )");
    updated.replace(updated.find(R"({ "path": "<Keyboard>/w")"), 0, R"({ "path": "<Keyboard>/t", "action": "Taunt" }, )");
    Rig next(folder, updated);
    EXPECT_EQ(next.Key(SDL_SCANCODE_K), (Starts{{"Jump", 1}}));
    EXPECT_EQ(next.Key(SDL_SCANCODE_T), (Starts{{"Taunt", 1}}));
    EXPECT_EQ(next.Key(SDL_SCANCODE_W), Starts{});
    // The binding is looked up by its content path W while the name shown is that of the override,
    // K.
    EXPECT_EQ(InputRebinding::DisplayName(next.fight(), next.Binding(next.fight(), "Jump", "<Keyboard>/w"), InputDevice::Keyboard), "K");
    fs::remove_all(folder);
}

TEST(InputRebinding, AControlInUseSwapsWithinItsMapAndBankAndSomeAreRefused) {
    const fs::path folder = FreshFolder("swap");
    Rig r(folder);
    InputRebinding rebinding(r.input, &r.settings());
    auto& fight = r.fight();
    // S belongs to Dash, so Jump takes S and Dash is handed the W that Jump gave up.
    auto result = rebinding.Rebind(fight, r.Binding(fight, "Jump", "<Keyboard>/w"), InputDevice::Keyboard, "<Keyboard>/s");
    EXPECT_EQ(result.outcome, Outcome::Swapped);
    EXPECT_EQ(result.otherAction, "Fight/Dash");
    EXPECT_EQ(r.Key(SDL_SCANCODE_S), (Starts{{"Jump", 1}}));
    EXPECT_EQ(r.Key(SDL_SCANCODE_W), (Starts{{"Dash", 1}}));

    // LB + d-pad up is Skill7's: Skill6 takes it and Skill7 gets LB + left; the plain d-pad
    // left (Skill1) is another combination and stays.
    result = rebinding.Rebind(fight, r.Binding(fight, "Skill6", "<Gamepad>/dpad/left"), InputDevice::Gamepad, "<Gamepad>/dpad/up");
    EXPECT_EQ(result.outcome, Outcome::Swapped);
    EXPECT_EQ(result.otherAction, "Fight/Skill7");
    EXPECT_EQ(result.otherPart, "binding");
    EXPECT_EQ(r.Pad({SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, SDL_CONTROLLER_BUTTON_DPAD_UP), (Starts{{"Skill6", 1}}));
    // Skill7 has to be the sole start here: Skill1 sits on the plain d-pad left and must keep
    // quiet while LB is held.
    EXPECT_EQ(r.Pad({SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, SDL_CONTROLLER_BUTTON_DPAD_LEFT), (Starts{{"Skill7", 1}}));
    EXPECT_EQ(r.Pad({}, SDL_CONTROLLER_BUTTON_DPAD_LEFT), (Starts{{"Skill1", 1}}));
    EXPECT_EQ(InputRebinding::DisplayName(fight, r.Binding(fight, "Skill6", "<Gamepad>/dpad/left"), InputDevice::Gamepad), "LB + D-pad Up");

    // The action and path find the binding to change; the device and control are what Rebind is
    // asked for.
    struct Refusal {
        const char* action;
        const char* path;
        InputDevice device;
        const char* control;
    };
    const Refusal refusals[] = {
        {"Jump", "<Gamepad>/buttonSouth", InputDevice::Gamepad, "<Gamepad>/leftShoulder"},  // the bank's modifier
        {"Move", "<Gamepad>/leftStick", InputDevice::Gamepad, "<Gamepad>/buttonWest"},      // a stick takes a stick
        {"Jump", "<Gamepad>/buttonSouth", InputDevice::Gamepad, "<Gamepad>/rightStick"},    // a button takes a button
        {"Jump", "<Keyboard>/w", InputDevice::Keyboard, "<Gamepad>/buttonWest"},            // another device's control
    };
    for (const Refusal& x : refusals)
        EXPECT_EQ(rebinding.Rebind(fight, r.Binding(fight, x.action, x.path), x.device, x.control).outcome, Outcome::Refused) << x.control;
    // The refused attempts on Jump's pad binding must have left it as it was, on A.
    EXPECT_EQ(r.Pad({}, SDL_CONTROLLER_BUTTON_A), (Starts{{"Jump", 1}}));

    // Back to the content's keys for the keyboard alone; the pad keeps its changes.
    rebinding.Reset(InputDevice::Keyboard);
    EXPECT_EQ(r.Key(SDL_SCANCODE_W), (Starts{{"Jump", 1}}));
    // A reset device has no entry left in the settings at all, while the other device's entry
    // stays.
    EXPECT_FALSE(r.settings().HasKey("keyboardBindings"));
    EXPECT_TRUE(r.settings().HasKey("gamepadBindings"));
    EXPECT_EQ(r.Pad({SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, SDL_CONTROLLER_BUTTON_DPAD_UP), (Starts{{"Skill6", 1}}));
    fs::remove_all(folder);
}

TEST(InputRebinding, PauseAndBackAreNeverLeftUnbound) {
    const fs::path folder = FreshFolder("keep");
    Rig r(folder);
    InputRebinding rebinding(r.input, &r.settings());
    // The names are written as map and action, the same form that otherAction uses in a result.
    rebinding.keepBound = {"Fight/Pause", "Menu/Back"};
    auto& fight = r.fight();
    const size_t pauseKey = r.Binding(fight, "Pause", "<Keyboard>/p");
    const size_t jumpKey = r.Binding(fight, "Jump", "<Keyboard>/w");
    // Pause still has Start on the pad at this point, yet clearing its key is refused: the rule
    // holds for each device by itself.
    EXPECT_EQ(rebinding.Clear(fight, pauseKey, InputDevice::Keyboard).outcome, Outcome::Refused);
    EXPECT_EQ(rebinding.Clear(fight, r.Binding(fight, "Pause", "<Gamepad>/start"), InputDevice::Gamepad).outcome, Outcome::Refused);
    // The menu's one binding serves both devices through its usage path, so the device argument
    // tells which side is meant.
    EXPECT_EQ(rebinding.Clear(r.menu(), 0, InputDevice::Keyboard).outcome, Outcome::Refused);
    // An unbound jump taking P would hand Pause its nothing.
    EXPECT_EQ(rebinding.Clear(fight, jumpKey, InputDevice::Keyboard).outcome, Outcome::Bound);
    auto refused = rebinding.Rebind(fight, jumpKey, InputDevice::Keyboard, "<Keyboard>/p");
    EXPECT_EQ(refused.outcome, Outcome::Refused);
    EXPECT_EQ(refused.reason, "Pause must keep a control");
    EXPECT_EQ(r.Key(SDL_SCANCODE_P), (Starts{{"Pause", 1}}));
    // Moving Pause to another key is fine, and Back's Escape may become another key.
    EXPECT_EQ(rebinding.Rebind(fight, pauseKey, InputDevice::Keyboard, "<Keyboard>/escape").outcome, Outcome::Bound);
    // Pause has just been given Escape, which Back was using, and the outcome was Bound rather
    // than Swapped: the two actions are in different maps. Here Back leaves Escape on the keyboard
    // side.
    EXPECT_EQ(rebinding.Rebind(r.menu(), 0, InputDevice::Keyboard, "<Keyboard>/backspace").outcome, Outcome::Bound);
    EXPECT_EQ(r.Key(SDL_SCANCODE_ESCAPE), (Starts{{"Pause", 1}}));
    EXPECT_EQ(r.Key(SDL_SCANCODE_BACKSPACE), (Starts{{"Back", 1}}));
    EXPECT_EQ(r.Pad({}, SDL_CONTROLLER_BUTTON_B), (Starts{{"Back", 1}})) << "the pad's back stays";
    fs::remove_all(folder);
}

TEST(InputRebinding, StoredEntriesThatCannotBeReadAreLeftOutWithOneWarningEach) {
    const fs::path folder = FreshFolder("damaged");
    {
        // This world exists just to write the damaged settings into the folder.
        World w;
        w.GetSubsystem<SettingsSystem>().SetFolder(folder);
        Settings& s = w.GetSubsystem<SettingsSystem>().settings();
        // The first entry is good. The others are a bare number, a pad control in the keyboard's
        // list and an entry without its part.
        s.SetString("keyboardBindings", R"([{"action": "Fight/Jump", "part": "", "binding": "<Keyboard>/w", "control": "<Keyboard>/k"},
            5, {"action": "Fight/Dash", "part": "", "binding": "<Keyboard>/s", "control": "<Gamepad>/buttonWest"},
            {"action": "Fight/Dash", "binding": "<Keyboard>/s", "control": "<Keyboard>/q"}])");
        s.SetString("gamepadBindings", "{not json");
    }
    std::vector<std::string> warnings;
    // The listener has to be in place before the Rig is built, because its constructor is what
    // reads the stored controls.
    Log::SetListener([&](LogLevel level, std::string_view message, const GameObject*) {
        if (level == LogLevel::Warning) warnings.emplace_back(message);
    });
    Rig r(folder);
    // The listener refers to the local vector, so it is taken off before that goes away.
    Log::SetListener(nullptr);
    // Three entries of the keyboard list are unusable and the pad's text is not JSON, so a warning
    // for every bad entry would give more than two.
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(r.Key(SDL_SCANCODE_K), (Starts{{"Jump", 1}}));
    // Both stored entries for Dash were dropped, which leaves it on the content's S.
    EXPECT_EQ(r.Key(SDL_SCANCODE_S), (Starts{{"Dash", 1}}));
    fs::remove_all(folder);
}

}  // namespace
