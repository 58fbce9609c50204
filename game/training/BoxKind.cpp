/*
 * Sorts colliders and parts into kinds by identity, component and tag, and names the kinds.
 */
#include "game/training/BoxKind.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/combat/Attack.hpp"
#include "game/combat/Fighter.hpp"
#include "game/combat/PerfectDodge.hpp"

namespace game {

BoxKind KindOfPart(const engine::GameObject& part) {
    // The first match decides: a part with an Attack counts as hit even when it is tagged "parry".
    if (part.GetComponent<Attack>()) return BoxKind::hit;
    if (part.CompareTag("parry")) return BoxKind::parry;
    if (part.CompareTag("solidStone")) return BoxKind::stone;
    if (part.GetComponent<PerfectDodge>()) return BoxKind::dodge;
    return BoxKind::none;
}

BoxKind KindOf(const engine::Collider2D& collider, const Fighter* fighter) {
    // The hurt box is known by being the fighter's own collider, so it is tested before the part's
    // components and tags; a null fighter skips this.
    if (fighter && static_cast<const engine::Collider2D*>(fighter->boxColl) == &collider) return BoxKind::hurt;
    return KindOfPart(collider.gameObject());
}

std::string_view NameOf(BoxKind kind) {
    switch (kind) {
        case BoxKind::none: return "none";
        case BoxKind::hit: return "hit";
        case BoxKind::hurt: return "hurt";
        case BoxKind::parry: return "parry";
        case BoxKind::stone: return "stone";
        case BoxKind::dodge: return "dodge";
    }
    return "none";
}

}  // namespace game
