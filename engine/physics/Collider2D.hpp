#pragma once
// Collider2D: the common part of the box, capsule and circle colliders.
//
// A collider belongs to the body of the nearest Rigidbody2D on its object or an ancestor, placed
// where its object sits below the body's object (a fighter's hit boxes are children of its root);
// without any Rigidbody2D above it the collider is static where its object stands. Enabling,
// disabling, activating and deactivating take effect at once (also inside trigger callbacks);
// offset, size, trigger flag, friction, layer and placement are read again at every physics step.
// Trigger callbacks reach the components of the collider's object and of its body's object.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <array>
#include <cstdint>

class b2Body;
class b2Fixture;

namespace engine {

class Physics2D;
class Rigidbody2D;

/// The pieces of a collider in its body's frame, in world units (a capsule is a box and two circles).
struct ColliderShapes {
    struct Piece {
        bool circle = false;
        std::array<Vec2, 4> corners{};  // a box's corners; corners[0] is a circle's centre
        float radius = 0.0f;            // circles only
        bool operator==(const Piece&) const = default;
    };
    static constexpr int kMaxPieces = 3;
    std::array<Piece, kMaxPieces> pieces{};
    int count = 0;

    void AddBox(const std::array<Vec2, 4>& corners) { pieces[count++] = Piece{false, corners, 0.0f}; }
    void AddCircle(Vec2 centre, float radius) { pieces[count++] = Piece{true, {centre}, radius}; }
    bool operator==(const ColliderShapes&) const = default;
};

class Collider2D : public Component {
public:
    /// Centre of the shape in the object's local axes, world units.
    Vec2 offset;
    /// A trigger reports contacts (OnTriggerEnter2D / Stay2D / Exit2D) and never pushes.
    bool isTrigger = false;
    /// Surface friction against solid colliders (0 slides freely).
    float friction = 0.4f;
    /// Bounce of solid contacts (0 none, 1 full).
    float bounciness = 0.0f;

    ~Collider2D() override;

    /// The body this collider moves with, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return live_.host; }

    /// The collider's pieces in world units where its object stands now (for drawing outlines;
    /// the physics world may lag a teleport until its next step).
    ColliderShapes WorldShapes() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;

    /// The collider's pieces under `toBody` (the map from the object's local space to the body's
    /// frame, scale and mirror included), in world units.
    virtual void BuildShapes(const Affine2& toBody, ColliderShapes& out) const = 0;

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    // Engine-side state; a template copy starts without any.
    struct Live {
        Live() = default;
        Live(const Live&) : Live() {}
        Live& operator=(const Live&) { return *this; }

        Physics2D* physics = nullptr;
        Rigidbody2D* host = nullptr;    // null: the collider owns a static body of its own
        b2Body* body = nullptr;         // the host's body or the own static body
        std::array<b2Fixture*, ColliderShapes::kMaxPieces> fixtures{};
        ColliderShapes built;           // pieces the fixtures were made from
        Vec2 staticPosition;            // own static body: the placement it was put at
        float staticRotation = 0.0f;
        int layer = 0;                  // layer the fixtures were filtered with
        bool isTrigger = false;
        float friction = 0.0f;
        float bounciness = 0.0f;
        uint32_t serial = 0;            // creation order: fixes the order of trigger callbacks
    };
    Live live_;
};

}  // namespace engine
