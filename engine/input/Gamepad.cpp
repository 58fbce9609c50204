/*
 * Holds one pad's state and derives edges and vectors from it. BeginFrame has to run before a
 * frame's SetButton calls: it clears the down and up flags, while held and the axes persist.
 */
#include "engine/input/Gamepad.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 Gamepad::dpad() const {
    Vec2 v{(IsPressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.0f : 0.0f) - (IsPressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1.0f : 0.0f),
           (IsPressed(SDL_CONTROLLER_BUTTON_DPAD_UP) ? 1.0f : 0.0f) - (IsPressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? 1.0f : 0.0f)};
    // Right and up together give (1, 1), squared length 2, scaled to about (0.71, 0.71); opposite
    // directions cancel to 0.
    return v.SqrLength() > 1.0f ? v.Normalized() : v;
}

Vec2 Gamepad::Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
    // A radial dead zone: the direction is kept, the length is remapped from min..max to 0..1,
    // so worn sticks rest at zero and the rim reads as a full push.
    Vec2 v{axes_[x], -axes_[y]};
    float length = v.Length();
    // Also keeps a zero length out of the division below. A length of 0.525 gives 0.4 / 0.8 = 0.5.
    if (length <= kStickDeadzoneMin) return {};
    float scaled = std::min(1.0f, (length - kStickDeadzoneMin) / (kStickDeadzoneMax - kStickDeadzoneMin));
    return v * (scaled / length);
}

bool Gamepad::hasRumble() const { return controller_ && SDL_GameControllerHasRumble(controller_); }

bool Gamepad::Rumble(float low, float high, uint32_t milliseconds) const {
    if (!hasRumble()) return false;
    auto motor = [](float v) { return static_cast<Uint16>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f)); };
    return SDL_GameControllerRumble(controller_, motor(low), motor(high), milliseconds) == 0;
}

void Gamepad::BeginFrame() {
    for (auto& b : buttons_) b.down = b.up = false;
}

void Gamepad::SetButton(SDL_GameControllerButton which, bool pressed) {
    if (!Valid(which)) return;
    Button& b = buttons_[which];
    // A repeated report of the same state raises no new edge. A press and release within one frame
    // leave both down and up set.
    if (b.held == pressed) return;
    b.held = pressed;
    (pressed ? b.down : b.up) = true;
}

void Gamepad::SetAxis(SDL_GameControllerAxis a, int raw) {
    if (a < 0 || a >= SDL_CONTROLLER_AXIS_MAX) return;
    // -32768 / 32767 falls just below -1, hence the clamp.
    axes_[a] = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

void Gamepad::ReleaseAll() {
    // Going through SetButton gives each held button its up edge.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) SetButton(static_cast<SDL_GameControllerButton>(b), false);
    axes_.fill(0.0f);
}

}  // namespace engine
