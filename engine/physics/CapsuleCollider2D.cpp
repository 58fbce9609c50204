/*
 * Builds a capsule as one box and two end circles, so that three simple Box2D shapes stand for it.
 */
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/reflect/Reflect.hpp"

#include <algorithm>

namespace engine {

RIPOSTE_ENUM(CapsuleDirection2D, {"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal});
RIPOSTE_REFLECT(CapsuleCollider2D, t) {
    t.Base<Collider2D>();
    t.Field("size", &CapsuleCollider2D::size, reflect::Positive());
    t.Field("direction", &CapsuleCollider2D::direction);
}


void CapsuleCollider2D::BuildShapes(const Affine2& toBody, ColliderShapes& out) const {
    // Scale first, then shape: a capsule stretched by its object stays a capsule with round ends.
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    const Vec2 axisX = toBody.ApplyVector({1, 0}), axisY = toBody.ApplyVector({0, 1});
    const Vec2 along = vertical ? axisY : axisX, across = vertical ? axisX : axisY;
    const float length = std::fabs(vertical ? size.y : size.x) * along.Length();
    const float width = std::fabs(vertical ? size.x : size.y) * across.Length();
    const float r = width * 0.5f;
    // The default 0.5 by 1 capsule has r 0.25 and half 0.25. One wider than it is long gets half
    // 0: a circle of its width.
    const float half = std::max(length * 0.5f - r, 0.0f);  // half distance between the end centres
    const Vec2 c = toBody.Apply(offset);
    // u runs from the middle to an end centre, v from the axis to the side.
    const Vec2 u = along.Normalized() * half, v = across.Normalized() * r;
    out.AddBox({c - u - v, c + u - v, c + u + v, c - u + v});
    out.AddCircle(c + u, r);
    out.AddCircle(c - u, r);
}

}  // namespace engine
