#include "game/skillballs/MultiAttack.hpp"

#include "engine/core/Time.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/combat/Moves.hpp"

namespace game {

RIPOSTE_REFLECT(MultiAttack, t) {
    t.Operation("SetupLight", &MultiAttack::SetupLight);
    t.Operation("EndMultiAttack", &MultiAttack::EndMultiAttack);
}

void MultiAttack::SetupLight(int index, int ballCount) {
    StopAllRoutines();
    // The dark moves (the freezing spell, the stone form, the first stand guard) and the boss's
    // hurt notice put the light out.
    const MoveEntry* move = FindMove(index);
    if ((move && move->dark) || index == kActionOver) {
        intensity_ = 0.0f;
        return;
    }
    if (ballCount >= 2 && ballCount <= 4) {
        intensity_ = ballCount == 2 ? levels_.twoBalls : ballCount == 3 ? levels_.threeBalls : levels_.fourBalls;
        duration_ = kStrikeHold;
    } else {
        intensity_ = 0.0f;
        if (move && move->guard && ballCount == 1) {
            intensity_ = levels_.singleGuard;
            duration_ = kGuardHold;
        } else {
            duration_ = kStrikeHold;
        }
    }
    StartRoutine(WaitMultiAttackFinish());
}

engine::Routine MultiAttack::WaitMultiAttackFinish() {
    // First about one second of game time, counted frame by frame, so slow motion stretches it.
    float counter = 0.0f;
    while (counter < 1.0f) {
        counter += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    co_await engine::WaitRealtime(duration_);  // then the hold, in real time
    intensity_ = 0.0f;
}

}  // namespace game
