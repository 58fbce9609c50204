/*
 * Builds SDL events from plain values, one function per kind of input, without sending them
 * anywhere. Each function takes a fresh event from Blank and fills in the fields for its kind; the
 * caller passes the result on.
 */
#include "engine/input/InputEvents.hpp"

#include <SDL2/SDL_mouse.h>

#include <algorithm>
#include <cmath>

namespace engine::input_events {

namespace {
SDL_Event Blank(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
}  // namespace

// The scancode names the physical key, while sym is looked up in SDL's current keyboard layout and
// can differ between layouts.
SDL_Event Key(SDL_Scancode key, bool down) {
    SDL_Event e = Blank(down ? SDL_KEYDOWN : SDL_KEYUP);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    return e;
}

SDL_Event Window(SDL_WindowEventID event) {
    SDL_Event e = Blank(SDL_WINDOWEVENT);
    e.window.event = static_cast<Uint8>(event);
    return e;
}

// lround rounds halves away from zero, so 10.5 becomes 11.
SDL_Event MouseMotion(Vec2 position) {
    SDL_Event e = Blank(SDL_MOUSEMOTION);
    e.motion.x = static_cast<Sint32>(std::lround(position.x));
    e.motion.y = static_cast<Sint32>(std::lround(position.y));
    return e;
}

SDL_Event MouseButton(Uint8 button, bool down, Vec2 position) {
    SDL_Event e = Blank(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(position.x));
    e.button.y = static_cast<Sint32>(std::lround(position.y));
    return e;
}

// The whole-number fields drop the fraction: 0.5 notches gives 0 in y and 0.5 in preciseY.
SDL_Event MouseWheel(Vec2 notches) {
    SDL_Event e = Blank(SDL_MOUSEWHEEL);
    e.wheel.preciseX = notches.x;
    e.wheel.preciseY = notches.y;
    e.wheel.x = static_cast<Sint32>(notches.x);
    e.wheel.y = static_cast<Sint32>(notches.y);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// Positions are fractions of the touch surface, not pixels. The shared touchId puts all fingers on
// one device, so fingerId has to tell them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, Vec2 normalized) {
    SDL_Event e = Blank(type);
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = normalized.x;
    e.tfinger.y = normalized.y;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    return e;
}

SDL_Event GamepadAdded(SDL_JoystickID id) {
    SDL_Event e = Blank(SDL_CONTROLLERDEVICEADDED);
    e.cdevice.which = id;
    return e;
}

SDL_Event GamepadRemoved(SDL_JoystickID id) {
    SDL_Event e = Blank(SDL_CONTROLLERDEVICEREMOVED);
    e.cdevice.which = id;
    return e;
}

SDL_Event GamepadButton(SDL_JoystickID id, SDL_GameControllerButton button, bool down) {
    SDL_Event e = Blank(down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP);
    e.cbutton.which = id;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event GamepadAxis(SDL_JoystickID id, SDL_GameControllerAxis axis, float value) {
    SDL_Event e = Blank(SDL_CONTROLLERAXISMOTION);
    e.caxis.which = id;
    e.caxis.axis = static_cast<Uint8>(axis);
    // Clamping first keeps the result within Sint16: 1.5 counts as 1 and gives 32767, -1 gives
    // -32767, and 0.5 gives 16384.
    e.caxis.value = static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    return e;
}

}  // namespace engine::input_events
