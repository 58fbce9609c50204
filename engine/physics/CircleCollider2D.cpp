/*
 * Builds one circle piece; under uneven scale the larger axis counts, so radius 0.5 at scale (2,
 * -3) gives 1.5.
 */
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/reflect/Reflect.hpp"

#include <algorithm>

namespace engine {

RIPOSTE_REFLECT(CircleCollider2D, t) {
    t.Base<Collider2D>();
    t.Field("radius", &CircleCollider2D::radius, reflect::Positive());
}


void CircleCollider2D::BuildShapes(const Affine2& toBody, ColliderShapes& out) const {
    const Vec2 s = toBody.Scale();
    out.AddCircle(toBody.Apply(offset), radius * std::max(std::fabs(s.x), std::fabs(s.y)));
}

}  // namespace engine
