/*
 * Each contact is tried twice, once with the player as defender and once with the boss. The tag of
 * the box's parent decides which try can sound, and the other collider must belong to an attacking
 * fighter of the opposite side.
 */
#include "game/combat/Parry.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/combat/FighterRoles.hpp"

namespace game {

RIPOSTE_REFLECT(Parry, t) {}

void Parry::OnTriggerEnter2D(engine::Collider2D& other) {
    // The player's box meeting the boss's swing, then the boss's box meeting the player's.
    PlayClash(other.gameObject(), "Enemy", "Enemy", "Player", "PlayerAudio");
    PlayClash(other.gameObject(), "Player", "Character", "Enemy", "EnemyAudio");
}

void Parry::PlayClash(engine::GameObject& other, const char* excludedTag, const char* attackerController,
                      const char* defenderTag, const char* defenderSounds) {
    // The tag and the sounds belong to the parent, so a box without one stays silent.
    engine::GameObject* owner = gameObject().parent();
    if (!owner) return;
    if (other.CompareTag("parry") || other.CompareTag(excludedTag)) return;
    auto* attacker = FindAbove<FighterController>(other, attackerController);
    if (!attacker) return;
    if (attacker->IsAttacking() && owner->CompareTag(defenderTag))
        if (auto* sounds = FindOn<FighterSounds>(*owner, defenderSounds)) sounds->PlayParryAudio();
}

}  // namespace game
