#pragma once
// Rigidbody2D: a physics body moving its object. The colliders on its object and on descendants
// without a body of their own move with it.
//
// The body and the object's transform stay in step both ways: each physics step first takes a
// transform that game code moved (a teleport, velocity kept), then writes the body's motion back.
// Settings fields are read again at every physics step and by every operation below; the setters
// apply at once. Velocities, forces and impulses are in world units.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class b2Body;

namespace engine {

class Physics2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
    RIPOSTE_COMPONENT(Rigidbody2D)
public:
    /// Dynamic bodies fall and are pushed; kinematic ones follow their velocity only; static never move.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Mass (above 0): an impulse J changes the velocity by J / mass.
    float mass = 1.0f;
    /// Multiplies the project's gravity for this body (0: no gravity).
    float gravityScale = 1.0f;
    /// Fraction of the velocity lost per second of game time (Box2D's linear damping).
    float linearDrag = 0.0f;
    /// Keeps the body upright whatever pushes it.
    bool fixedRotation = false;
    /// Off: the body neither moves nor takes part in any contact or query.
    bool simulated = true;

    ~Rigidbody2D() override;

    /// World units per second; zero while the body is not in the world.
    Vec2 velocity() const;
    /// Sets both components at once (SetVelocity({}) stops the body dead).
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise (a fixed-rotation body ignores it).
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Force: pushes during the next physics step (mass · units / s²). Impulse: changes the
    /// velocity at once by impulse / mass. Kinematic and static bodies ignore both.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// The body's world position in world units (where the last physics step left it).
    Vec2 position() const;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    /// Switches between kinematic and dynamic at once; trigger contacts that go on stay reported as ongoing.
    void SetKinematic(bool kinematic);
    /// Takes the body out of (or back into) the simulation at once; its trigger contacts end.
    void SetSimulated(bool on);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class Collider2D;

    // Pushes settings fields that changed into the body.
    void ApplySettings();
    // Mass and centre from the solid colliders, scaled to `mass`.
    void ResetMass();

    // Engine-side state; a template copy starts without any.
    struct Live {
        Live() = default;
        Live(const Live&) : Live() {}
        Live& operator=(const Live&) { return *this; }

        Physics2D* physics = nullptr;
        b2Body* body = nullptr;
        Vec2 pendingVelocity;            // set before the body existed
        Vec2 syncedPosition;             // world placement last exchanged with the body
        float syncedRotation = 0.0f;     // degrees
        float syncedAngle = 0.0f;        // the body's angle at that time, radians
        Affine2 frameInverse;            // world → body frame (no scale), as of this step
        RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
        float mass = 0.0f;
        float gravityScale = 0.0f;
        float linearDrag = 0.0f;
        bool fixedRotation = false;
        bool simulated = true;
    };
    Live live_;
};

}  // namespace engine
