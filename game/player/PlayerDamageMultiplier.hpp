#pragma once
// PlayerDamageMultiplier: a slash, stand or jab fired with several skill balls hits harder. It
// scales four of the player's hit boxes by the ball count of the last such move (always from the
// base values, so multipliers never compound) and puts the base values back 3 s of game time
// after the last one. Guard counters do not call it and hit with whatever values stand.
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class Attack;

class PlayerDamageMultiplier : public engine::Component {
    RIPOSTE_COMPONENT(PlayerDamageMultiplier)
public:
    Attack* normalSlashAttack = nullptr;
    Attack* standAttack = nullptr;
    Attack* jabAttack = nullptr;
    /// The slash hit box whose damage is kept as the slash damage.
    Attack* slashGuard2 = nullptr;
    int originalSlashDamage = 0;
    int originalStandDamage = 0;
    int originalJabDamage = 0;
    int originalNormalSlashDamage = 0;
    /// The pending reset, or none.
    engine::RoutineHandle currentDamageRoutine;
    bool isOriginalDamagesCached = false;

    /// Game seconds after the last multiplied move before the base values return.
    static constexpr float kResetDelay = 3.0f;

    /// Called by the player controller as the last step of its slash, normal slash, stand and jab.
    void HandleAttackWithMultiplier(int ballCount);

    void Start() override;

private:
    /// Takes the four base values once; never refreshed.
    void CacheOriginalDamages();
    void ApplyDamageMultiplier(float multiplier);
    /// 2, 3 or 4 balls give ×2, ×3, ×4; any other count ×1.
    static float CalculateMultiplier(int ballCount);
    /// Waits `delay` seconds of game time (a paused game never resets), then the base values.
    engine::Routine ResetDamageAfterDelay(float delay);
};

}  // namespace game
