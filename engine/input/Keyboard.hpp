#pragma once
// The keyboard: which physical keys are held, and which went down or up during this frame's input
// phase. Keys are SDL scancodes (the key's place on the board, whatever the layout prints on it).
#include <SDL2/SDL_scancode.h>

#include <bitset>

namespace engine {

class Keyboard {
public:
    /// True while `key` is held.
    bool IsPressed(SDL_Scancode key) const { return Valid(key) && held_[key]; }
    /// True when `key` went down in this frame's input phase (key repeats do not count).
    bool WasPressedThisFrame(SDL_Scancode key) const { return Valid(key) && down_[key]; }
    /// True when `key` went up in this frame's input phase.
    bool WasReleasedThisFrame(SDL_Scancode key) const { return Valid(key) && up_[key]; }

private:
    friend class InputSystem;
    static bool Valid(SDL_Scancode key) { return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES; }
    void BeginFrame();
    void SetKey(SDL_Scancode key, bool pressed);
    void ReleaseAll();

    std::bitset<SDL_NUM_SCANCODES> held_;
    std::bitset<SDL_NUM_SCANCODES> down_;
    std::bitset<SDL_NUM_SCANCODES> up_;
};

}  // namespace engine
