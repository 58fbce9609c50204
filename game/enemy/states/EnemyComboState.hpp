#pragma once
// EnemyComboState: the boss attacks in combos. On entry it draws one of the thirteen combos and
// starts a routine that plays its steps one after another, waiting after each step until the
// move's hooks have cleared the boss's action flags; between steps the boss turns toward the
// player. A hurt or frozen boss breaks the combo into the hurt state; losing sight of the player
// or dying ends it in idle.
//
// Step codes: 1 "slash" (heavy), 2 "stand", 3 "jab", 4 "heavyAttack2" (heavy), 15 "heavyAttack3"
// (heavy) attack; 5 "solidStone" is the spell; 6 "slashGuard1", 7 "standGuard1", 8 "jabGuard2",
// 9 "slashGuard2", 10 "standGuard2", 11 "normalSlash" are guard moves; 12 "appel", 13
// "evadeFront", 14 "evadeBack" are evades. Impulses follow the direction to the player taken
// when the combo started.
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"
#include "game/enemy/BaseState.hpp"

#include <span>

namespace game {

class EnemyAudio;

class EnemyComboState : public BaseState {
public:
    /// Step codes of the running combo (the boss's table); empty when none runs.
    std::span<const int> combo;
    /// Index into combo of the step being played.
    int currentStep = 0;
    /// The running combo routine, kept so it can be stopped.
    engine::RoutineHandle comboRoutine;
    bool isComboInterrupted = false;
    /// Unit direction from the boss to the player, taken when the combo started.
    engine::Vec2 playerDir;
    /// Created with the state from the world seed; draws the combo.
    engine::Random rand;

    explicit EnemyComboState(engine::Random random) : rand(random) {}

    void OnEnter(Enemy& enemy) override;
    void LogicUpdate() override;
    void PhyscisUpdate() override {}
    void OnExit() override;

private:
    engine::Routine ExecuteCombo();
    void ExecuteComboStep(int step);
    /// A guard step: flags and effect, its trigger, then its push.
    void GuardStep(const char* trigger, engine::Vec2 impulse);
    /// An evade step: flag, its sound, the bool, its trigger, then its push.
    void EvadeStep(void (EnemyAudio::*sound)(), const char* trigger, engine::Vec2 impulse);
    bool ShouldInterruptCombo() const;
    void CleanUp();
    void InitializeComboLogic(Enemy& enemy);
    void ProcessAttackCommon();
    void ProcessParryAttackCommon();
    /// True when no action flag is set, and then also sets the animator's action bools off.
    bool AllBoolFalse();
    void ResetAnimatorStates();
};

}  // namespace game
