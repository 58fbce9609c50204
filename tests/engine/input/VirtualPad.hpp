#pragma once
// A gamepad made by SDL itself (its virtual joystick driver), so tests go through SDL's whole
// controller path: plugging in, buttons, rumble and unplugging, with no hardware. SDL's
// controller layer is started for the pad's life; the world's input system polls SDL's events
// while it runs.
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace test_pad {

class VirtualPad {
public:
    /// Every rumble SDL passed to the pad: (low, high) motor values 0..65535.
    std::vector<std::pair<Uint16, Uint16>> rumbles;

    /// Starts SDL's controller layer; make it before the world, so the world closes its pads first.
    VirtualPad() { EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    ~VirtualPad() {
        Unplug();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    /// Plugs the pad in; SDL tells the input system at its next poll.
    void Plug(bool canRumble = true) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual pad";
        desc.userdata = this;
        if (canRumble)
            desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
                static_cast<VirtualPad*>(self)->rumbles.emplace_back(low, high);
                return 0;
            };
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index_, 0) << SDL_GetError();
        id_ = SDL_JoystickGetDeviceInstanceID(index_);
    }

    SDL_JoystickID id() const { return id_; }
    /// Presses or lets go of `button`; SDL reports it at the next poll (the pad must be open).
    void Button(SDL_GameControllerButton button, bool down) {
        if (SDL_Joystick* j = SDL_JoystickFromInstanceID(id_)) SDL_JoystickSetVirtualButton(j, button, down ? 1 : 0);
        else ADD_FAILURE() << "the pad is not open";
    }
    void Unplug() {
        if (index_ < 0) return;
        // The device index moves as pads come and go: find ours by its instance id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        index_ = -1;
    }

private:
    int index_ = -1;
    SDL_JoystickID id_ = -1;
};

}  // namespace test_pad
