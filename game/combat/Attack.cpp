#include "game/combat/Attack.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/FighterRoles.hpp"
#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(Attack, t) { t.Field("Damage", &Attack::Damage, engine::reflect::NonNegative()); }

void Attack::Awake() {
    myData = gameObject().GetComponentInParent<Data>();
    parentObject = gameObject().parent();
}

void Attack::OnEnable() { RIPOSTE_TRACE("hitbox", "object", OwnerName(), "box", gameObject().name); }

const std::string& Attack::OwnerName() const { return parentObject ? parentObject->name : gameObject().name; }

void Attack::TraceHit(const engine::GameObject& target, std::string_view outcome, int damage, float healthLeft) const {
    const engine::GameObject& owner = parentObject ? *parentObject : gameObject();
    RIPOSTE_TRACE("hit", "attacker", OwnerName(), "target", target.name, "outcome", outcome, "damage", damage, "attempted", Damage,
                  "health", healthLeft, "attackerAt", owner.transform.position(), "targetAt", target.transform.position());
}

void Attack::OnTriggerEnter2D(engine::Collider2D& other) {
    // A frozen fighter's swing stays harmless until an animation switches the box on again.
    if (myData && myData->isFrozen) {
        gameObject().SetActive(false);
        return;
    }
    engine::GameObject& target = other.gameObject();
    if (target.CompareTag("parry")) {
        if (Data* defender = target.GetComponentInParent<Data>()) {
            if (engine::Trace::enabled()) TraceHit(defender->gameObject(), "parried", 0, defender->currentHealth);
            defender->Parry();
        }
        return;
    }
    if (!target.CompareTag("solidStone")) {
        // Only a collider on the fighter's root carries its Data; a limb of the boss still makes
        // the boss cry out, and so does an invulnerable boss.
        if (Data* victim = target.GetComponent<Data>()) victim->TakeDamage(*this);
        if (FighterSounds* bossSounds = FindAbove<FighterSounds>(target, "EnemyAudio")) bossSounds->PlayHurtAudio();
        return;
    }
    // A blow on a stone form: no damage, the stone form's owner makes the sound.
    if (const Data* stone = target.GetComponentInParent<Data>(); stone && engine::Trace::enabled())
        TraceHit(stone->gameObject(), "stone", 0, stone->currentHealth);
    const bool playerSwing = parentObject && parentObject->CompareTag("Player");
    const bool bossSwing = parentObject && parentObject->CompareTag("Enemy");
    FighterSounds* sounds = playerSwing ? FindAbove<FighterSounds>(target, "EnemyAudio")
                            : bossSwing ? FindAbove<FighterSounds>(target, "PlayerAudio")
                                        : nullptr;
    if (sounds) sounds->PlayKnockOutAudio();
}

}  // namespace game
