#include "engine/physics/BoxCollider2D.hpp"

namespace engine {

void BoxCollider2D::BuildShapes(const Affine2& toBody, ColliderShapes& out) const {
    const Vec2 h = size * 0.5f;
    out.AddBox({toBody.Apply(offset + Vec2{-h.x, -h.y}), toBody.Apply(offset + Vec2{h.x, -h.y}),
                toBody.Apply(offset + Vec2{h.x, h.y}), toBody.Apply(offset + Vec2{-h.x, h.y})});
}

}  // namespace engine
