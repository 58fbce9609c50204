// Gamepads through SDL's own controller layer (a virtual pad): plugged in during play, read,
// rumbled, unplugged — and the unplugging asks the host layer to pause.
#include "VirtualPad.hpp"

#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/host/HostSystem.hpp"
#include "engine/input/InputSystem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

// Follows one virtual pad through its whole life, with a tick after each change because the input
// system picks up SDL's events there. The trace buffer and the pad are declared before the world
// and so outlive it.
TEST(Gamepad, AnSdlPadComesRumblesAndGoesWithAPauseRequest) {
    TraceBuffer trace;
    TraceScope scope(&trace);
    test_pad::VirtualPad pad;
    World world;
    auto& input = world.GetSubsystem<InputSystem>();
    std::vector<std::string> pauses;
    world.GetSubsystem<HostSystem>().onPauseRequested.Add([&](std::string_view reason) { pauses.emplace_back(reason); });
    int added = 0;
    input.onGamepadAdded.Add([&](const Gamepad&) { ++added; });

    world.Tick(1.0f / 60);
    EXPECT_TRUE(input.gamepads().empty());
    pad.Plug();  // during play
    world.Tick(1.0f / 60);
    ASSERT_EQ(input.gamepads().size(), 1u);
    // This pointer is kept across ticks but is not used again once the pad is unplugged.
    const Gamepad* opened = input.FindGamepad(pad.id());
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->hasRumble());
    world.Tick(1.0f / 60);  // SDL's own "added" event for a pad already open adds nothing
    EXPECT_EQ(added, 1);

    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    world.Tick(1.0f / 60);
    EXPECT_TRUE(opened->IsPressed(SDL_CONTROLLER_BUTTON_A));

    // Returns how many pads were rumbled, here the only one.
    EXPECT_EQ(input.Rumble(1.0f, 0.5f, 0.2f), 1);
    ASSERT_EQ(pad.rumbles.size(), 1u);
    // Strengths from 0 to 1 are scaled to 16 bits and rounded: 0.5 * 65535 = 32767.5, which
    // becomes 32768.
    EXPECT_EQ(pad.rumbles[0], (std::pair<Uint16, Uint16>{65535, 32768}));

    EXPECT_TRUE(pauses.empty());
    pad.Unplug();
    world.Tick(1.0f / 60);
    EXPECT_TRUE(input.gamepads().empty());
    // Exactly one request, with the reason "gamepad"; plugging in and rumbling made none.
    EXPECT_EQ(pauses, (std::vector<std::string>{"gamepad"}));
    EXPECT_EQ(input.Rumble(1.0f, 1.0f, 0.2f), 0);
    const std::string& lines = trace.text;
    EXPECT_NE(lines.find(R"("kind":"gamepad","state":"added")"), std::string::npos) << lines;
    EXPECT_NE(lines.find(R"("kind":"gamepad.rumble")"), std::string::npos);
    EXPECT_NE(lines.find(R"("kind":"gamepad","state":"removed")"), std::string::npos);
}

// A pad that reports no rumble is still opened and readable, but Rumble passes over it and counts
// 0.
TEST(Gamepad, APadWithoutMotorsIsNeverRumbled) {
    test_pad::VirtualPad pad;
    World world;
    auto& input = world.GetSubsystem<InputSystem>();
    pad.Plug(false);
    world.Tick(1.0f / 60);
    // Stops the test here if the pad is missing, since the next line dereferences the result.
    ASSERT_NE(input.FindGamepad(pad.id()), nullptr);
    EXPECT_FALSE(input.FindGamepad(pad.id())->hasRumble());
    EXPECT_EQ(input.Rumble(1.0f, 1.0f, 0.2f), 0);
}
