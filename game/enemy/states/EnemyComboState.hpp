#pragma once
// EnemyComboState: the boss attacks in combos. On entry it draws one of the boss's combos and
// starts a routine that plays its steps one after another, waiting after each step until the
// move's hooks have cleared the boss's action flags; between steps the boss turns toward the
// player. A hurt or frozen boss breaks the combo into the hurt state; losing sight of the player
// or dying ends it in idle.
//
// A step is a combo step of the move vocabulary (game/combat/Moves.hpp), played by its kind:
// an attack (heavy or not), the spell, a guard move or an evade, each firing the step's trigger.
// Impulses follow the direction to the player taken when the combo started.
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"
#include "game/combat/Moves.hpp"
#include "game/enemy/BaseState.hpp"

#include <span>

namespace game {

class EnemyComboState : public BaseState {
public:
    /// Steps of the running combo (one of the boss's); empty when none runs.
    std::span<const ComboStep> combo;
    /// Index into the boss's combos of the running combo; −1 when none runs.
    int comboIndex = -1;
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
    void ExecuteComboStep(ComboStep step);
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
