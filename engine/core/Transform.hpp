#pragma once
// Position, z rotation and scale of a GameObject, local to its parent. The sign of the x scale is
// the facing of a fighter (+1 right, −1 left); a mirrored parent mirrors its children.
#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

class Transform {
public:
    Vec2 localPosition;
    float localRotation = 0.0f;  // degrees, counter-clockwise
    Vec2 localScale{1.0f, 1.0f};

    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    /// The parent's transform, or null for a root.
    Transform* parent() const;

    /// Local-to-world map through every ancestor.
    Affine2 LocalToWorld() const;
    Vec2 position() const { return LocalToWorld().Apply({}); }
    /// Moves the object so that its world position is `p`.
    void SetPosition(Vec2 p);
    /// World rotation in degrees (sum of the chain; a mirrored ancestor reverses the sense).
    float rotation() const;
    /// World scale as the product of the chain's local scales.
    Vec2 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
    /// World direction of the local +y axis, unit length.
    Vec2 up() const { return LocalToWorld().ApplyVector({0, 1}).Normalized(); }
    Vec2 right() const { return LocalToWorld().ApplyVector({1, 0}).Normalized(); }

    /// Copies the local placement of another transform.
    void CopyLocal(const Transform& o) {
        localPosition = o.localPosition;
        localRotation = o.localRotation;
        localScale = o.localScale;
    }

private:
    Affine2 Local() const { return Affine2::TRS(localPosition, localRotation, localScale); }
    GameObject* gameObject_;
};

}  // namespace engine
