#pragma once
// A capsule collider: `size` is the full width and height; the rounded ends lie along `direction`.
// A fighter's body is a vertical capsule: it slides off ledges and walls without catching.
#include "engine/physics/Collider2D.hpp"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
    RIPOSTE_COMPONENT(CapsuleCollider2D)
public:
    /// Full width and height in world units (before the object's scale).
    Vec2 size{0.5f, 1.0f};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

protected:
    void BuildShapes(const Affine2& toBody, ColliderShapes& out) const override;
};

}  // namespace engine
