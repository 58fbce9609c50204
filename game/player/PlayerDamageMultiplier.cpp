/*
 * Raises the damage stored in four hit boxes for a while after a move, then puts it back.
 * HandleAttackWithMultiplier drives it: cache the base values, cancel the pending reset, write the
 * scaled damage, start a new reset. The cached originals are the source for both scaling and
 * resetting, so they must be taken before the first write.
 */
#include "game/player/PlayerDamageMultiplier.hpp"

#include "engine/reflect/Reflect.hpp"
#include "game/combat/Attack.hpp"

namespace game {

namespace {

void SetDamage(Attack* box, int damage) {
    if (box) box->Damage = damage;
}

}  // namespace

void PlayerDamageMultiplier::Start() { CacheOriginalDamages(); }

void PlayerDamageMultiplier::CacheOriginalDamages() {
    // A second reading could take scaled damage as the base: a box of 10 at ×3 would be cached as
    // 30, and ×2 would then give 60.
    if (isOriginalDamagesCached) return;
    // A box still null here keeps a base of 0, so the boxes must be assigned before the first
    // caching.
    if (slashGuard2) originalSlashDamage = slashGuard2->Damage;
    if (standAttack) originalStandDamage = standAttack->Damage;
    if (jabAttack) originalJabDamage = jabAttack->Damage;
    if (normalSlashAttack) originalNormalSlashDamage = normalSlashAttack->Damage;
    isOriginalDamagesCached = true;
}

void PlayerDamageMultiplier::HandleAttackWithMultiplier(int ballCount) {
    // A move in the very frame the player appears comes before Start: take the base values now,
    // or the boxes would be scaled from zero.
    CacheOriginalDamages();
    // Otherwise an earlier timer would cut the newer boost short: with moves at 0 s and 2 s, the
    // reset would come at 3 s instead of 5 s.
    if (currentDamageRoutine) {
        StopRoutine(currentDamageRoutine);
        currentDamageRoutine = {};
    }
    ApplyDamageMultiplier(CalculateMultiplier(ballCount));
    currentDamageRoutine = StartRoutine(ResetDamageAfterDelay(kResetDelay));
}

float PlayerDamageMultiplier::CalculateMultiplier(int ballCount) {
    switch (ballCount) {
        case 2: return 2.0f;
        case 3: return 3.0f;
        case 4: return 4.0f;
        default: return 1.0f;
    }
}

void PlayerDamageMultiplier::ApplyDamageMultiplier(float multiplier) {
    // From the base values every time; the cast truncates toward zero.
    SetDamage(slashGuard2, static_cast<int>(static_cast<float>(originalSlashDamage) * multiplier));
    SetDamage(standAttack, static_cast<int>(static_cast<float>(originalStandDamage) * multiplier));
    SetDamage(jabAttack, static_cast<int>(static_cast<float>(originalJabDamage) * multiplier));
    SetDamage(normalSlashAttack, static_cast<int>(static_cast<float>(originalNormalSlashDamage) * multiplier));
}

engine::Routine PlayerDamageMultiplier::ResetDamageAfterDelay(float delay) {
    co_await engine::WaitSeconds(delay);
    SetDamage(slashGuard2, originalSlashDamage);
    SetDamage(standAttack, originalStandDamage);
    SetDamage(jabAttack, originalJabDamage);
    SetDamage(normalSlashAttack, originalNormalSlashDamage);
    // Marks that no reset is pending, so the next move does not try to stop this finished routine.
    currentDamageRoutine = {};
}

RIPOSTE_REFLECT(PlayerDamageMultiplier, t) {
    t.Field("normalSlashAttack", &PlayerDamageMultiplier::normalSlashAttack);
    t.Field("standAttack", &PlayerDamageMultiplier::standAttack);
    t.Field("jabAttack", &PlayerDamageMultiplier::jabAttack);
    t.Field("slashGuard2", &PlayerDamageMultiplier::slashGuard2);
    t.Operation("HandleAttackWithMultiplier", &PlayerDamageMultiplier::HandleAttackWithMultiplier);
}

}  // namespace game
