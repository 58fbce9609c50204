/*
 * Turns key changes into held state plus per-frame edges; BeginFrame clears only the edges, so
 * held keys carry over.
 */
#include "engine/input/Keyboard.hpp"

namespace engine {

void Keyboard::BeginFrame() {
    down_.reset();
    up_.reset();
}

void Keyboard::SetKey(SDL_Scancode key, bool pressed) {
    // A key repeat leaves the state unchanged, so it raises no edge.
    if (!Valid(key) || held_[key] == pressed) return;
    held_[key] = pressed;
    (pressed ? down_ : up_)[key] = true;
}

void Keyboard::ReleaseAll() {
    for (int k = SDL_SCANCODE_UNKNOWN + 1; k < SDL_NUM_SCANCODES; ++k) SetKey(static_cast<SDL_Scancode>(k), false);
}

}  // namespace engine
