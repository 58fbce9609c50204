/*
 * Feeds made-up SDL events to a world's input system and checks what the keyboard, mouse,
 * touchscreen and gamepads report afterwards. Injected events sit in a queue until a tick runs the
 * Input phase, so a test injects, ticks one frame, then reads the device state. Flags such as
 * WasPressedThisFrame describe only the latest tick, while IsPressed and the held fingers carry
 * over. Finger notifications are a separate path: they fire only while tracking is on, though the
 * touchscreen keeps its own record either way.
 */
#include "engine/input/InputSystem.hpp"

#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
namespace ev = engine::input_events;

namespace {
constexpr float kFrame = 1.0f / 60;

// The world is declared before the reference because the reference's initializer asks it for the
// subsystem. Events passed in one Frame call are injected in order and share a single tick; a call
// with none is an idle frame, which is how tests see per-frame state expire.
struct InputWorld {
    World world;
    InputSystem& input = world.GetSubsystem<InputSystem>();
    InputWorld() { world.CreateScene("Test"); }
    void Frame(std::initializer_list<SDL_Event> events = {}) {
        for (const SDL_Event& e : events) input.Inject(e);
        world.Tick(kFrame);
    }
};

// Records the finger notifications as "down 0 (640,360)" lines.
struct FingerLog {
    // Lines keep the order of the notifications across frames until a test clears them, so one
    // comparison can check several frames. Watch subscribes with this object's address: the log
    // has to stay where it is while frames run.
    std::vector<std::string> lines;
    void Watch(InputSystem& input) {
        input.onFingerDown.Add(this, &FingerLog::Down);
        input.onFingerMove.Add(this, &FingerLog::Move);
        input.onFingerUp.Add(this, &FingerLog::Up);
    }
    void Write(const char* what, const Finger& f) {
        // The casts drop the fraction, so 640.9 is written as 640.
        lines.push_back(std::string(what) + " " + std::to_string(f.index) + " (" +
                        std::to_string(static_cast<int>(f.screenPosition.x)) + "," +
                        std::to_string(static_cast<int>(f.screenPosition.y)) + ")");
    }
    void Down(const Finger& f) { Write("down", f); }
    void Move(const Finger& f) { Write("move", f); }
    void Up(const Finger& f) { Write("up", f); }
};
}  // namespace

TEST(InputSystem, KeysGoDownAndUpOncePerPressAndInjectedEventsWaitForTheInputPhase) {
    InputWorld w;
    std::vector<Uint32> raw;
    w.input.onEvent.Add([&](const SDL_Event& e) { raw.push_back(e.type); });

    w.input.Inject(ev::Key(SDL_SCANCODE_ESCAPE, true));
    EXPECT_FALSE(w.input.keyboard().IsPressed(SDL_SCANCODE_ESCAPE));  // not before the Input phase
    w.Frame();
    EXPECT_TRUE(w.input.keyboard().WasPressedThisFrame(SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(w.input.keyboard().IsPressed(SDL_SCANCODE_ESCAPE));

    // SDL marks the key-downs it generates for a held key with a non-zero repeat. Such an event
    // must leave the key held without counting as a second press.
    SDL_Event repeat = ev::Key(SDL_SCANCODE_ESCAPE, true);
    repeat.key.repeat = 1;
    w.Frame({repeat});
    EXPECT_FALSE(w.input.keyboard().WasPressedThisFrame(SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(w.input.keyboard().IsPressed(SDL_SCANCODE_ESCAPE));

    // Down and up inside one frame still counts as a press.
    w.Frame({ev::Key(SDL_SCANCODE_ESCAPE, false), ev::Key(SDL_SCANCODE_B, true), ev::Key(SDL_SCANCODE_B, false)});
    EXPECT_TRUE(w.input.keyboard().WasReleasedThisFrame(SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(w.input.keyboard().WasPressedThisFrame(SDL_SCANCODE_B));
    EXPECT_FALSE(w.input.keyboard().IsPressed(SDL_SCANCODE_B));
    // The repeat shows up here as the second SDL_KEYDOWN: onEvent passes on raw events, including
    // those that change no key state.
    EXPECT_EQ(raw, (std::vector<Uint32>{SDL_KEYDOWN, SDL_KEYDOWN, SDL_KEYUP, SDL_KEYDOWN, SDL_KEYUP}));

    w.Frame();
    EXPECT_FALSE(w.input.keyboard().WasPressedThisFrame(SDL_SCANCODE_B));
}

TEST(InputSystem, MouseButtonsWheelAndPosition) {
    InputWorld w;
    w.Frame({ev::MouseMotion({100, 50}), ev::MouseButton(SDL_BUTTON_RIGHT, true, {110, 60}), ev::MouseWheel({0, 2})});
    const Mouse& m = w.input.mouse();
    // The button event carries its own position and comes after the motion, so (110,60) replaces
    // (100,50).
    EXPECT_EQ(m.position(), (Vec2{110, 60}));
    EXPECT_TRUE(m.WasPressedThisFrame(MouseButton::Right));
    EXPECT_FALSE(m.IsPressed(MouseButton::Left));
    EXPECT_EQ(m.scroll(), (Vec2{0, 2}));
    w.Frame({ev::MouseButton(SDL_BUTTON_RIGHT, false, {110, 60})});
    EXPECT_TRUE(m.WasReleasedThisFrame(MouseButton::Right));
    // Scroll belongs to one frame: with no wheel event in this tick it falls back to zero instead
    // of keeping (0,2).
    EXPECT_EQ(m.scroll(), (Vec2{}));

    // Mouse events SDL makes up from touches are not the mouse.
    SDL_Event fromTouch = ev::MouseButton(SDL_BUTTON_LEFT, true, {5, 5});
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    w.Frame({fromTouch});
    EXPECT_FALSE(m.IsPressed(MouseButton::Left));
    // A real left press would also be held as a finger, so both the mouse and the touchscreen have
    // to be checked.
    EXPECT_EQ(w.input.touchscreen().heldCount(), 0);
    // Nor are touches SDL makes up from the mouse: the mouse is a finger of its own already.
    SDL_Event fromMouse = ev::Finger(SDL_FINGERDOWN, 0, {0.5f, 0.5f});
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    w.Frame({fromMouse});
    EXPECT_EQ(w.input.touchscreen().heldCount(), 0);
}

TEST(InputSystem, FingerTrackingIsCountedAndOnlyNotifiesWhileOn) {
    InputWorld w;
    FingerLog log;
    log.Watch(w.input);

    w.Frame({ev::MouseButton(SDL_BUTTON_LEFT, true, {10, 20}), ev::MouseButton(SDL_BUTTON_LEFT, false, {10, 20})});
    EXPECT_TRUE(log.lines.empty());  // tracking is off

    // Tracking is a count, not a switch: two enables and one disable leave it at 1, so one user
    // leaving cannot turn it off for another.
    w.input.EnableFingerTracking();
    w.input.EnableFingerTracking();
    w.input.DisableFingerTracking();
    EXPECT_TRUE(w.input.fingerTrackingEnabled());  // one of the two users is still on
    w.Frame({ev::MouseButton(SDL_BUTTON_LEFT, true, {10, 20}), ev::MouseMotion({30, 40}),
             ev::MouseButton(SDL_BUTTON_LEFT, false, {30, 40})});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down 0 (10,20)", "move 0 (30,40)", "up 0 (30,40)"}));

    w.input.DisableFingerTracking();
    w.input.DisableFingerTracking();  // more offs than ons: stays at zero
    EXPECT_EQ(w.input.fingerTrackingCount(), 0);
    // Shows why the count must stop at zero: had the extra disable taken it to -1, this enable
    // would only reach 0 and tracking would stay off.
    w.input.EnableFingerTracking();
    EXPECT_TRUE(w.input.fingerTrackingEnabled());
    w.input.DisableFingerTracking();
    log.lines.clear();
    w.Frame({ev::MouseButton(SDL_BUTTON_LEFT, true, {10, 20})});
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(w.input.touchscreen().heldCount(), 1);  // the device still knows the finger
}

TEST(InputSystem, EachFingerTakesTheLowestFreeIndexAndPixelPositions) {
    InputWorld w;
    // Finger events carry positions as fractions of the screen, so on 1000 by 500 pixels (0.1,
    // 0.2) becomes (100,100) and (0.5, 0.5) becomes (500,250).
    w.input.SetScreenSize(1000, 500);
    w.input.EnableFingerTracking();
    FingerLog log;
    log.Watch(w.input);

    w.Frame({ev::Finger(SDL_FINGERDOWN, 70, {0.1f, 0.2f}), ev::Finger(SDL_FINGERDOWN, 71, {0.5f, 0.5f})});
    // Lifting finger 70 frees index 0, but finger 71 keeps index 1: an index doesn't shift while
    // its finger is down.
    w.Frame({ev::Finger(SDL_FINGERUP, 70, {0.1f, 0.2f}), ev::Finger(SDL_FINGERMOTION, 71, {0.6f, 0.5f})});
    // The lifted finger's slot is free again; the mouse finger takes the next free one.
    w.Frame({ev::Finger(SDL_FINGERDOWN, 72, {0.9f, 0.9f}), ev::MouseButton(SDL_BUTTON_LEFT, true, {3, 4})});
    w.Frame({ev::Finger(SDL_FINGERUP, 99, {0, 0})});  // never went down: nothing
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down 0 (100,100)", "down 1 (500,250)", "up 0 (100,100)",
                                                   "move 1 (600,250)", "down 0 (900,450)", "down 2 (3,4)"}));
    // The lookup goes by the index given out above, not by SDL's finger id.
    const Finger* mouseFinger = w.input.touchscreen().FindFinger(2);
    ASSERT_NE(mouseFinger, nullptr);
    EXPECT_TRUE(mouseFinger->fromMouse);
    EXPECT_EQ(w.input.touchscreen().heldCount(), 3);
}

TEST(InputSystem, LiftedFingersStayListedForTheFrameTheyWentUp) {
    InputWorld w;
    // A tap that starts and ends within one frame must not vanish: the finger is listed once, with
    // both the pressed and released flags set.
    w.Frame({ev::Finger(SDL_FINGERDOWN, 5, {0.5f, 0.5f}), ev::Finger(SDL_FINGERUP, 5, {0.5f, 0.5f})});
    ASSERT_EQ(w.input.touchscreen().fingers().size(), 1u);
    // This reference points into the list, which the next tick empties, so it isn't read after
    // that.
    const Finger& tap = w.input.touchscreen().fingers()[0];
    EXPECT_TRUE(tap.pressedThisFrame);
    EXPECT_TRUE(tap.releasedThisFrame);
    EXPECT_FALSE(tap.isDown);
    w.Frame();
    EXPECT_TRUE(w.input.touchscreen().fingers().empty());
}

TEST(InputSystem, GamepadsComeAndGo) {
    InputWorld w;
    w.Frame({ev::GamepadButton(3, SDL_CONTROLLER_BUTTON_B, true)});
    EXPECT_TRUE(w.input.gamepads().empty());  // a pad never plugged in is ignored

    // The pad has to be added before its button and axis events in the same frame, since events
    // for an unknown pad are dropped.
    w.Frame({ev::GamepadAdded(3), ev::GamepadButton(3, SDL_CONTROLLER_BUTTON_B, true),
             ev::GamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 1.0f), ev::GamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, 0.05f)});
    const Gamepad* pad = w.input.FindGamepad(3);
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->WasPressedThisFrame(SDL_CONTROLLER_BUTTON_B));
    // The raw length of (1, 0.05) is about 1.00125, outside the tolerance, so this also checks
    // that the stick is capped at 1.
    EXPECT_NEAR(pad->leftStick().Length(), 1.0f, 1e-4f);  // the rim is a full push
    // A y of 0.05 survives here although 0.1 on x alone counts as nothing below: the dead zone
    // judges the stick as a whole, not axis by axis.
    EXPECT_LT(pad->leftStick().y, 0.0f);                   // SDL's y points down, ours up

    w.Frame({ev::GamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0.1f), ev::GamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, 0.0f)});
    EXPECT_EQ(pad->leftStick(), (Vec2{}));  // inside the dead zone

    w.Frame({ev::GamepadRemoved(3)});
    EXPECT_EQ(w.input.FindGamepad(3), nullptr);
}
