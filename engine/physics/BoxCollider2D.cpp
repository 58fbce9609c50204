/*
 * Turns a box collider's size and offset into one four-cornered piece in the body's frame.
 */
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/reflect/Reflect.hpp"

namespace engine {

RIPOSTE_REFLECT(BoxCollider2D, t) {
    t.Base<Collider2D>();
    t.Field("size", &BoxCollider2D::size, reflect::Positive());
}


void BoxCollider2D::BuildShapes(const Affine2& toBody, ColliderShapes& out) const {
    const Vec2 h = size * 0.5f;
    // Corners run around the box from (-x, -y), the order ToB2 reads its edges in.
    out.AddBox({toBody.Apply(offset + Vec2{-h.x, -h.y}), toBody.Apply(offset + Vec2{h.x, -h.y}),
                toBody.Apply(offset + Vec2{h.x, h.y}), toBody.Apply(offset + Vec2{-h.x, h.y})});
}

}  // namespace engine
