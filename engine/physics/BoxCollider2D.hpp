#pragma once
// A box collider: a rectangle of `size` around the offset, in the object's local axes.
#include "engine/physics/Collider2D.hpp"

namespace engine {

class BoxCollider2D : public Collider2D {
    RIPOSTE_COMPONENT(BoxCollider2D)
public:
    /// Width and height in world units (before the object's scale).
    Vec2 size{1.0f, 1.0f};

protected:
    void BuildShapes(const Affine2& toBody, ColliderShapes& out) const override;
};

}  // namespace engine
