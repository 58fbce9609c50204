#include "game/enemy/states/EnemyComboState.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "game/enemy/Enemy.hpp"
#include "game/enemy/EnemyAudio.hpp"
#include "game/enemy/WuKong2.hpp"

namespace game {

void EnemyComboState::OnEnter(Enemy& enemy) {
    currentEnemy = &enemy;
    const auto* boss = dynamic_cast<const WuKong2*>(&enemy);
    if (!boss || enemy.isDead) return;
    // 0 and 13 both give combo0: it comes twice as often as any other.
    const int drawn = rand.Next(0, 14);
    combo = boss->SkillIndex(drawn);
    RIPOSTE_TRACE("combo.start", "object", enemy.gameObject().name, "combo", drawn == 13 ? 0 : drawn);
    if (comboRoutine) enemy.StopRoutine(comboRoutine);
    comboRoutine = {};
    currentStep = 0;
    isComboInterrupted = false;
    InitializeComboLogic(enemy);
    comboRoutine = enemy.StartRoutine(ExecuteCombo());
}

void EnemyComboState::LogicUpdate() {
    if (!currentEnemy) return;
    Enemy& e = *currentEnemy;
    if (!e.target || e.isDead || !e.FoundPlayer()) {
        e.SwitchState(NPCstate::idle);
        return;
    }
    if ((e.isHurt || ShouldInterruptCombo()) && !isComboInterrupted) {
        isComboInterrupted = true;
        e.SwitchState(NPCstate::hurt);
    }
}

void EnemyComboState::OnExit() {
    if (comboRoutine) currentEnemy->StopRoutine(comboRoutine);
    comboRoutine = {};
    CleanUp();
}

// Each step waits, tested once per frame, for the hooks of its animation to clear the flags it
// set: every step's animation state must carry the hook that ends it.
engine::Routine EnemyComboState::ExecuteCombo() {
    auto stepOver = [this] { return AllBoolFalse() || isComboInterrupted; };
    while (currentStep < static_cast<int>(combo.size())) {
        if (ShouldInterruptCombo()) {
            CleanUp();
            co_return;
        }
        ExecuteComboStep(combo[currentStep]);
        co_await engine::WaitUntil(stepOver);
        if (isComboInterrupted) {
            CleanUp();
            co_return;
        }
        ++currentStep;
        currentEnemy->FilpTo(currentEnemy->TargetTransform());
    }
    // The switch runs this state's exit, which stops this routine and cleans up.
    currentEnemy->SwitchState(NPCstate::idle);
}

void EnemyComboState::ExecuteComboStep(int step) {
    Enemy& e = *currentEnemy;
    RIPOSTE_TRACE("combo.step", "object", e.gameObject().name, "step", currentStep, "code", step);
    switch (step) {
        case 1: ProcessAttackCommon(); e.isHeavyAttack = true; e.SetTrigger("slash"); break;
        case 2: ProcessAttackCommon(); e.SetTrigger("stand"); break;
        case 3: ProcessAttackCommon(); e.SetTrigger("jab"); break;
        case 4: ProcessAttackCommon(); e.isHeavyAttack = true; e.SetTrigger("heavyAttack2"); break;
        case 5:
            e.isSpell = true;
            e.SetBool("isSpell", true);
            e.SetTrigger("solidStone");
            break;
        case 6: GuardStep("slashGuard1", -playerDir * e.hurtForce); break;
        case 7: GuardStep("standGuard1", {}); break;
        case 8: GuardStep("jabGuard2", playerDir * e.appelForce); break;
        case 9: GuardStep("slashGuard2", {}); break;
        case 10: GuardStep("standGuard2", playerDir * e.appelForce); break;
        case 11: GuardStep("normalSlash", playerDir * e.hurtForce); break;
        case 12: EvadeStep(&EnemyAudio::PlayAppelAudio, "appel", -playerDir * e.appelForce); break;
        case 13: EvadeStep(&EnemyAudio::PlayDodgeAudio, "evadeFront", playerDir * e.evadeForce); break;
        case 14: EvadeStep(&EnemyAudio::PlayDodgeAudio, "evadeBack", -playerDir * e.evadeForce); break;
        case 15: ProcessAttackCommon(); e.isHeavyAttack = true; e.SetTrigger("heavyAttack3"); break;
        default: engine::Log::Warningf("未知的连招步骤: {}", step); break;
    }
}

void EnemyComboState::GuardStep(const char* trigger, engine::Vec2 impulse) {
    ProcessParryAttackCommon();
    currentEnemy->SetTrigger(trigger);
    currentEnemy->Push(impulse);
}

void EnemyComboState::EvadeStep(void (EnemyAudio::*sound)(), const char* trigger, engine::Vec2 impulse) {
    Enemy& e = *currentEnemy;
    e.isEvade = true;
    if (e.enemyAudio) (e.enemyAudio->*sound)();
    e.SetBool("isEvade", true);
    e.SetTrigger(trigger);
    e.Push(impulse);
}

bool EnemyComboState::ShouldInterruptCombo() const {
    const Enemy& e = *currentEnemy;
    return e.isDead || e.isHurt || !e.FoundPlayer() || e.isFrozen;
}

void EnemyComboState::CleanUp() {
    Enemy& e = *currentEnemy;
    combo = {};
    currentStep = 0;
    e.isEvade = false;
    e.isSpell = false;
    e.isAttack = false;
    e.isHeavyAttack = false;
    ResetAnimatorStates();
}

void EnemyComboState::InitializeComboLogic(Enemy& enemy) {
    // Without a target the direction of the previous combo stays.
    if (enemy.target) playerDir = enemy.DirectionToTarget();
}

void EnemyComboState::ProcessAttackCommon() {
    Enemy& e = *currentEnemy;
    e.isAttack = true;
    e.SetBool("isAttack", true);
    e.multiAttackEffect.Invoke(1, 4);
}

void EnemyComboState::ProcessParryAttackCommon() {
    Enemy& e = *currentEnemy;
    e.isAttack = true;
    e.SetBool("isAttack", true);
    e.multiAttackEffect.Invoke(6, 1);
}

bool EnemyComboState::AllBoolFalse() {
    Enemy& e = *currentEnemy;
    if (e.isEvade || e.isSpell || e.isAttack || e.isHeavyAttack || e.isFrozen || e.isHurt) return false;
    e.SetBool("isAttack", false);
    e.SetBool("isSpell", false);
    e.SetBool("isEvade", false);
    return true;
}

void EnemyComboState::ResetAnimatorStates() { currentEnemy->ClearWalkParameters(); }

}  // namespace game
