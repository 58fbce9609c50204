#pragma once
// One game controller, through SDL's game-controller layer (the Xbox-style layout: south, east,
// west, north buttons, two sticks, two triggers, a d-pad). Gamepads come and go while the game
// runs; the input system opens each one SDL reports and forgets it when it is unplugged.
#include "engine/core/Math.hpp"

#include <SDL2/SDL_gamecontroller.h>

#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Gamepad {
public:
    /// Stick positions below this radius read as centred, above the upper one as fully pushed.
    static constexpr float kStickDeadzoneMin = 0.125f;
    static constexpr float kStickDeadzoneMax = 0.925f;

    /// SDL's joystick instance id: stable while the pad stays plugged in.
    SDL_JoystickID instanceId() const { return id_; }
    const std::string& name() const { return name_; }

    bool IsPressed(SDL_GameControllerButton b) const { return Valid(b) && buttons_[b].held; }
    bool WasPressedThisFrame(SDL_GameControllerButton b) const { return Valid(b) && buttons_[b].down; }
    bool WasReleasedThisFrame(SDL_GameControllerButton b) const { return Valid(b) && buttons_[b].up; }
    /// Raw axis: sticks −1..1 with y down as SDL gives it, triggers 0..1.
    float Axis(SDL_GameControllerAxis a) const { return a >= 0 && a < SDL_CONTROLLER_AXIS_MAX ? axes_[a] : 0.0f; }
    /// Stick with the dead zone applied, y up, length at most 1.
    Vec2 leftStick() const { return Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY); }
    Vec2 rightStick() const { return Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY); }
    /// The d-pad as a vector, y up; diagonals are normalised.
    Vec2 dpad() const;

    /// Whether the pad can rumble (SDL says so; a pad that exists only in injected events cannot).
    bool hasRumble() const;
    /// Rumbles the low- and high-frequency motors at `low` and `high` (0..1) for `milliseconds`
    /// of real time, replacing a rumble under way; false when the pad has no rumble.
    bool Rumble(float low, float high, uint32_t milliseconds) const;

private:
    friend class InputSystem;
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    static bool Valid(SDL_GameControllerButton b) { return b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX; }
    Vec2 Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const;
    void BeginFrame();
    void SetButton(SDL_GameControllerButton b, bool pressed);
    /// `raw` as SDL reports it, −32768..32767.
    void SetAxis(SDL_GameControllerAxis a, int raw);
    void ReleaseAll();

    SDL_JoystickID id_ = -1;
    SDL_GameController* controller_ = nullptr;  // null for a pad that only exists in injected events
    std::string name_;
    std::array<Button, SDL_CONTROLLER_BUTTON_MAX> buttons_{};
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes_{};
};

}  // namespace engine
