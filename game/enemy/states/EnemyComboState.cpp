/*
 * Plays a combo as a coroutine beside the per-frame LogicUpdate. OnEnter picks the combo and
 * starts ExecuteCombo, which fires a step through ExecuteComboStep, setting flags on the Enemy,
 * and then waits until AllBoolFalse finds them cleared. LogicUpdate watches for reasons to leave,
 * and OnExit stops the routine and calls CleanUp. Both paths share combo, currentStep and
 * isComboInterrupted, so OnEnter has to set them before the routine starts.
 */
#include "game/enemy/states/EnemyComboState.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "game/combat/Moves.hpp"
#include "game/enemy/Enemy.hpp"
#include "game/enemy/EnemyAudio.hpp"
#include "game/enemy/WuKong2.hpp"

namespace game {

void EnemyComboState::OnEnter(Enemy& enemy) {
    currentEnemy = &enemy;
    auto* boss = dynamic_cast<WuKong2*>(&enemy);
    // The combos are read from WuKong2, so for another kind of enemy, or a dead one, no routine
    // starts and only LogicUpdate can lead out of the state.
    if (!boss || enemy.isDead) return;
    // One draw more than there are combos, and the extra value gives the first combo: it comes
    // twice as often as any other.
    // A combo asked for (the training room's picker) is played as it is, with no draw.
    const int count = static_cast<int>(boss->combos.size());
    if (boss->nextCombo >= 0 && boss->nextCombo < count) {
        comboIndex = boss->nextCombo;
    } else {
        const int drawn = rand.Next(0, count + 1);
        comboIndex = drawn == count ? 0 : drawn;
    }
    // A request counts once. It is spent even when its index was out of range, so the next entry
    // draws again unless a new one is made.
    boss->nextCombo = -1;
    combo = boss->ComboAt(comboIndex);
    RIPOSTE_TRACE("combo.start", "object", enemy.gameObject().name, "combo", comboIndex);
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
    // Death and a lost player have already returned above, so what ShouldInterruptCombo adds to
    // isHurt here is freezing. The flag is set before the switch and lets it happen once per
    // entry.
    if ((e.isHurt || ShouldInterruptCombo()) && !isComboInterrupted) {
        isComboInterrupted = true;
        e.SwitchState(NPCstate::hurt);
    }
}

void EnemyComboState::OnExit() {
    // The routine is stopped before CleanUp empties the combo it reads from.
    if (comboRoutine) currentEnemy->StopRoutine(comboRoutine);
    comboRoutine = {};
    CleanUp();
}

// Each step waits, tested once per frame, for the hooks of its animation to clear the flags it
// set: every step's animation state must carry the hook that ends it.
engine::Routine EnemyComboState::ExecuteCombo() {
    auto stepOver = [this] { return AllBoolFalse() || isComboInterrupted; };
    while (currentStep < static_cast<int>(combo.size())) {
        // Tested before each step, so that no new move starts on a boss that is hurt, frozen, dead
        // or out of sight of the player. The state itself is left by LogicUpdate, not from here.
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

void EnemyComboState::ExecuteComboStep(ComboStep step) {
    Enemy& e = *currentEnemy;
    const int code = static_cast<int>(step);
    RIPOSTE_TRACE("combo.step", "object", e.gameObject().name, "step", currentStep, "code", code);
    const ComboStepEntry* entry = FindComboStep(code);
    // An unknown code sets no flag, so once the other flags are clear the wait in ExecuteCombo
    // passes and the combo goes on with the next step.
    if (!entry) {
        engine::Log::Warningf("未知的连招步骤: {}", code);
        return;
    }
    using S = ComboStepEntry;
    const std::string_view trigger = entry->name;
    float force = 0.0f;
    switch (entry->force) {
        case S::Force::none: break;
        case S::Force::hurt: force = e.hurtForce; break;
        case S::Force::appel: force = e.appelForce; break;
        case S::Force::evade: force = e.evadeForce; break;
    }
    // The sign of toward picks the way and its size scales the force. With playerDir (0.6, 0.8)
    // and a force of 10, a toward of −1 gives (−6, −8), straight away from the player; the y part
    // counts as well.
    const engine::Vec2 impulse = entry->force == S::Force::none ? engine::Vec2{} : playerDir * (entry->toward * force);
    switch (entry->kind) {
        case S::Kind::attack:
        case S::Kind::heavyAttack:
            ProcessAttackCommon();
            // AllBoolFalse waits on this flag too, so a heavy step ends only when both it and
            // isAttack have been cleared.
            if (entry->kind == S::Kind::heavyAttack) e.isHeavyAttack = true;
            e.SetTrigger(trigger);
            break;
        case S::Kind::spell:
            e.isSpell = true;
            e.SetBool("isSpell", true);
            e.SetTrigger(trigger);
            break;
        case S::Kind::guard:
            ProcessParryAttackCommon();
            e.SetTrigger(trigger);
            e.Push(impulse);
            break;
        case S::Kind::evade:
            e.isEvade = true;
            if (e.enemyAudio && entry->sound == S::Sound::appel) e.enemyAudio->PlayAppelAudio();
            if (e.enemyAudio && entry->sound == S::Sound::dodge) e.enemyAudio->PlayDodgeAudio();
            e.SetBool("isEvade", true);
            e.SetTrigger(trigger);
            e.Push(impulse);
            break;
    }
}

bool EnemyComboState::ShouldInterruptCombo() const {
    const Enemy& e = *currentEnemy;
    return e.isDead || e.isHurt || !e.FoundPlayer() || e.isFrozen;
}

// Leaves no combo, index −1 and step 0. It can run twice for one combo, first when the routine
// breaks off and again in OnExit, so it has to stay harmless when repeated. isHurt and isFrozen
// are not touched.
void EnemyComboState::CleanUp() {
    Enemy& e = *currentEnemy;
    combo = {};
    comboIndex = -1;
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
    e.AnnounceAttack();
}

// Sets the same flag and bool as an attack, so the wait for the end of the step is the same; only
// the announcement differs.
void EnemyComboState::ProcessParryAttackCommon() {
    Enemy& e = *currentEnemy;
    e.isAttack = true;
    e.SetBool("isAttack", true);
    e.AnnounceGuard();
}

// A test with an effect: in the frame it first holds, the animator's bools go off, before the next
// step sets its own. isFrozen and isHurt count as well, so a frozen or staggered boss does not
// move on to another step.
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
