/*
 * Ties a collider's life to the physics: enabling attaches it, disabling or destruction detaches
 * it, and live_.physics tells whether that is still to do.
 */
#include "engine/physics/Collider2D.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/reflect/Reflect.hpp"

namespace engine {

RIPOSTE_REFLECT(Collider2D, t) {
    t.Field("offset", &Collider2D::offset);
    t.Field("isTrigger", &Collider2D::isTrigger);
    t.Field("friction", &Collider2D::friction, reflect::NonNegative());
    t.Field("bounciness", &Collider2D::bounciness, reflect::NonNegative());
}


Collider2D::~Collider2D() {
    // No callbacks from here, since the derived collider is already gone.
    if (live_.physics) live_.physics->Detach(*this, false);
}

ColliderShapes Collider2D::WorldShapes() const {
    ColliderShapes shapes;
    // With LocalToWorld in place of a body's frame the pieces come out in world units.
    BuildShapes(transform().LocalToWorld(), shapes);
    return shapes;
}

void Collider2D::OnEnable() { world().GetSubsystem<Physics2D>().Attach(*this); }

void Collider2D::OnDisable() {
    if (live_.physics) live_.physics->Detach(*this, true);
}

}  // namespace engine
