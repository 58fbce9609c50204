#pragma once
// A circle collider of `radius` around the offset; the larger axis of the object's scale scales it.
#include "engine/physics/Collider2D.hpp"

namespace engine {

class CircleCollider2D : public Collider2D {
    RIPOSTE_COMPONENT(CircleCollider2D)
public:
    /// Radius in world units (before the object's scale).
    float radius = 0.5f;

protected:
    void BuildShapes(const Affine2& toBody, ColliderShapes& out) const override;
};

}  // namespace engine
