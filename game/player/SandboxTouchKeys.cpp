#include "game/player/SandboxTouchKeys.hpp"

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/player/Character.hpp"

namespace game {

void SandboxTouchKeys::Update() {
    if (!character) return;
    const engine::Keyboard& k = world().GetSubsystem<engine::InputSystem>().keyboard();
    const bool left = k.IsPressed(SDL_SCANCODE_A) || k.IsPressed(SDL_SCANCODE_LEFT);
    const bool right = k.IsPressed(SDL_SCANCODE_D) || k.IsPressed(SDL_SCANCODE_RIGHT);
    const int direction = right == left ? 0 : (right ? 1 : -1);
    const bool running = direction != 0 && (k.IsPressed(SDL_SCANCODE_LSHIFT) || k.IsPressed(SDL_SCANCODE_RSHIFT));
    if (direction == held_ && running == running_) return;
    // Like a finger moving from one area to another: a new area's press, or the lift.
    if (direction == 0) character->CancelMove();
    else if (running) direction > 0 ? character->Run_Right() : character->Run_Left();
    else {
        if (running_) character->CancelMove();  // from a run area back to a walk area
        direction > 0 ? character->Move_Right() : character->Move_Left();
    }
    held_ = direction;
    running_ = running;
}

RIPOSTE_REFLECT(SandboxTouchKeys, t) { t.Field("character", &SandboxTouchKeys::character); }

}  // namespace game
