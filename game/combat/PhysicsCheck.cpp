/*
 * Caches the capsule on waking, then refreshes the three contact flags every frame, each from its
 * own circle test. Between checks the flags keep their last result, so code that moves the object
 * and needs fresh values must call `Check` itself.
 */
#include "game/combat/PhysicsCheck.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/reflect/Reflect.hpp"

namespace game {

void PhysicsCheck::Awake() { coll = gameObject().GetComponent<engine::CapsuleCollider2D>(); }

void PhysicsCheck::Update() { Check(); }

void PhysicsCheck::Check() {
    isGround = Touches(bottomOffset);
    touchLeftWall = Touches(leftOffset);
    touchRightWall = Touches(rightOffset);
}

bool PhysicsCheck::Touches(engine::Vec2 offset) const {
    const engine::Vec2 centre = transform().position() + offset;
    // A null result means that nothing on `groundLayer` overlaps the circle.
    return world().GetSubsystem<engine::Physics2D>().OverlapCircle(centre, checkRadius, groundLayer) != nullptr;
}

RIPOSTE_REFLECT(PhysicsCheck, t) {
    t.Field("bottomOffset", &PhysicsCheck::bottomOffset);
    t.Field("leftOffset", &PhysicsCheck::leftOffset);
    t.Field("rightOffset", &PhysicsCheck::rightOffset);
    t.Field("checkRadius", &PhysicsCheck::checkRadius);
    t.Field("groundLayer", &PhysicsCheck::groundLayer);
    t.Operation("Check", &PhysicsCheck::Check);
}

}  // namespace game
