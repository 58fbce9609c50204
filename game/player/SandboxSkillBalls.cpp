/*
 * Answers skill presses from a ball count the tester picks by key. Update stores the choice in
 * ballCount, and Check reads it at the next ordinary press.
 */
#include "game/player/SandboxSkillBalls.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"

#include <fmt/format.h>

namespace game {

void SandboxSkillBalls::Check(int num, bool isParry) {
    const int balls = isParry ? 1 : ballCount;
    // Each call carries the full count, not the ball's position: key 2 at 3 balls raises (2, 3)
    // three times.
    for (int i = 0; i < balls; ++i) returnEvent.Invoke(num, balls);
}

void SandboxSkillBalls::Update() {
    const engine::Keyboard& keys = world().GetSubsystem<engine::InputSystem>().keyboard();
    const SDL_Scancode choices[] = {SDL_SCANCODE_F1, SDL_SCANCODE_F2, SDL_SCANCODE_F3, SDL_SCANCODE_F4};
    for (int n = 1; n <= 4; ++n) {
        // The scan goes on after a hit, so with F1 and F3 in one frame the higher count, 3, wins.
        if (!keys.WasPressedThisFrame(choices[n - 1])) continue;
        ballCount = n;
        engine::Log::Info(fmt::format("sandbox: skills now take {} ball(s)", n), &gameObject());
    }
}

RIPOSTE_REFLECT(SandboxSkillBalls, t) {
    t.Field("ballCount", &SandboxSkillBalls::ballCount);
    t.Field("returnEvent", &SandboxSkillBalls::returnEvent);
    t.Operation("Check", &SandboxSkillBalls::Check);
}

}  // namespace game
