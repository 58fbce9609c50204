#include "game/combat/PerfectDodge.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/combat/Data.hpp"

namespace game {

RIPOSTE_REFLECT(PerfectDodge, t) {}

// The first step of an overlap counts as much as every later one.
void PerfectDodge::OnTriggerEnter2D(engine::Collider2D& other) { Dodge(other); }

void PerfectDodge::OnTriggerStay2D(engine::Collider2D& other) { Dodge(other); }

void PerfectDodge::Dodge(engine::Collider2D& other) {
    const engine::GameObject& o = other.gameObject();
    // Stone forms, parry boxes and the boss's body are not attacks to dodge.
    if (o.CompareTag("solidStone") || o.CompareTag("parry") || o.CompareTag("Enemy")) return;
    if (Data* data = gameObject().GetComponentInParent<Data>()) data->PerfectDodge();
}

}  // namespace game
