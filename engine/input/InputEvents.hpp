#pragma once
// SDL events made by hand, for tests and the bot to hand to InputSystem::Inject. They carry what
// the input system reads and zeroes elsewhere (timestamps, window ids).
#include "engine/core/Math.hpp"

#include <SDL2/SDL_events.h>

namespace engine::input_events {

/// A key going down or up (never a repeat).
SDL_Event Key(SDL_Scancode key, bool down);
/// The mouse pointer moving to `position` (window pixels).
SDL_Event MouseMotion(Vec2 position);
/// A mouse button (SDL_BUTTON_LEFT …) going down or up at `position` (window pixels).
SDL_Event MouseButton(Uint8 button, bool down, Vec2 position);
/// The wheel turned by `notches` (x right, y away from the user).
SDL_Event MouseWheel(Vec2 notches);
/// A finger event (SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP) of touch device 1;
/// `normalized` is the position as a fraction of the window, 0..1 each way.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, Vec2 normalized);
/// A window event of the game's window (SDL_WINDOWEVENT_FOCUS_LOST, _MINIMIZED …).
SDL_Event Window(SDL_WindowEventID event);
/// A gamepad arriving (`id` is its instance id when SDL's controller layer is not running).
SDL_Event GamepadAdded(SDL_JoystickID id);
SDL_Event GamepadRemoved(SDL_JoystickID id);
SDL_Event GamepadButton(SDL_JoystickID id, SDL_GameControllerButton button, bool down);
/// An axis at `value` −1..1 (sticks: y down, as SDL reports them).
SDL_Event GamepadAxis(SDL_JoystickID id, SDL_GameControllerAxis axis, float value);

}  // namespace engine::input_events
