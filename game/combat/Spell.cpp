/*
 * Handles a spell's contact in two independent steps: a possible freeze of the touched object,
 * then a knock-out of the fighter above a striking hit box.
 */
#include "game/combat/Spell.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/combat/Data.hpp"

namespace game {

RIPOSTE_REFLECT(Spell, t) {}

void Spell::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    // Must come before the tag test below, which returns early for fighters' roots.
    if (gameObject().CompareTag("Ding"))
        if (Data* target = o.GetComponent<Data>()) target->Frozen();
    // Fighters' roots, parry boxes and spells are not blows that rebound.
    if (o.CompareTag("Enemy") || o.CompareTag("parry") || o.CompareTag("Ding") || o.CompareTag("Player")) return;
    if (Data* striker = o.GetComponentInParent<Data>()) striker->KnockOut();
    else engine::Log::Warning("未找到 Data 组件", &o);
}

}  // namespace game
