/*
 * Keeps a Box2D body in line with the component's settings fields and carries velocity, force and
 * placement between world units and metres. Enabling and disabling hand the component to
 * Physics2D, while live_ holds the body and the last value pushed for each setting. Operations
 * that change motion call ApplySettings first, which pushes only fields that differ from those
 * copies and finishes with the mass. Without a body, a linear velocity waits in live_ and the
 * transform answers for the position.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Box2DUnits.hpp"
#include "engine/reflect/Reflect.hpp"

#include <algorithm>

namespace engine {

RIPOSTE_ENUM(RigidbodyType2D, {"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic},
             {"Static", RigidbodyType2D::Static});
RIPOSTE_REFLECT(Rigidbody2D, t) {
    t.Field("bodyType", &Rigidbody2D::bodyType);
    t.Field("mass", &Rigidbody2D::mass, reflect::Positive());
    t.Field("gravityScale", &Rigidbody2D::gravityScale);
    t.Field("linearDrag", &Rigidbody2D::linearDrag, reflect::NonNegative());
    t.Field("fixedRotation", &Rigidbody2D::fixedRotation);
    t.Field("simulated", &Rigidbody2D::simulated);
    t.Operation("SetKinematic", &Rigidbody2D::SetKinematic);
    t.Operation("SetSimulated", &Rigidbody2D::SetSimulated);
}

using namespace box2d_units;

namespace {
constexpr float kMinMass = 1.0e-4f;
constexpr float kMaxMass = 1.0e6f;  // as content allows; a larger mass set from code is held there
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // live_.physics is still null for a component that was never enabled, so there is nothing to
    // leave.
    if (live_.physics) live_.physics->RemoveBody(*this, false);
}

void Rigidbody2D::OnEnable() { world().GetSubsystem<Physics2D>().AddBody(*this); }

void Rigidbody2D::OnDisable() {
    if (live_.physics) live_.physics->RemoveBody(*this, true);
}

Vec2 Rigidbody2D::velocity() const {
    return live_.body ? ToUnits(live_.body->GetLinearVelocity()) : live_.pendingVelocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!live_.body) {
        live_.pendingVelocity = v;
        return;
    }
    // Settings go first because Box2D ignores a velocity given to a static body: a bodyType just
    // changed from Static to Dynamic must reach the body before the velocity does.
    ApplySettings();
    live_.body->SetLinearVelocity(ToMetres(v));
}

float Rigidbody2D::angularVelocity() const {
    return live_.body ? live_.body->GetAngularVelocity() * (1.0f / kRadiansPerDegree) : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Unlike the linear velocity, a spin set without a body is dropped, not kept for later.
    if (!live_.body) return;
    ApplySettings();
    // Box2D would still turn a fixed-rotation body by a velocity given to it.
    live_.body->SetAngularVelocity(fixedRotation ? 0.0f : ToRadians(degreesPerSecond));
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!live_.body) return;
    ApplySettings();
    // Mass is not converted, so the factor cancels out: an impulse of 64 on mass 2 is 2 in metres,
    // gives 1 m/s, and reads back as 32 units per second.
    if (mode == ForceMode2D::Impulse)
        live_.body->ApplyLinearImpulseToCenter(ToMetres(force), true);
    else
        live_.body->ApplyForceToCenter(ToMetres(force), true);
}

Vec2 Rigidbody2D::position() const {
    return live_.body ? ToUnits(live_.body->GetPosition()) : transform().position();
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    // Passing false gives Dynamic even if the body was Static before.
    bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    if (!live_.body) return;
    ApplySettings();
    // Delivery waits until ApplySettings is done, so callbacks find the body and live_ in
    // agreement.
    live_.physics->DeliverEvents();
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated = on;
    if (!live_.body) return;
    ApplySettings();
    live_.physics->DeliverEvents();
}

void Rigidbody2D::ApplySettings() {
    auto& live = live_;
    b2Body& b = *live.body;
    bool massChanged = mass != live.mass;
    if (bodyType != live.bodyType) {
        live.physics->KeepingTriggers([&] {
            b.SetType(ToB2(bodyType));
            // Without a placement change Box2D remakes the dropped contacts one step late.
            b.SetTransform(b.GetPosition(), b.GetAngle());
        });
        live.bodyType = bodyType;
        // SetType recomputes the mass from the fixtures, as SetFixedRotation does below, which
        // loses the scaling to `mass`.
        massChanged = true;
    }
    if (fixedRotation != live.fixedRotation) {
        b.SetFixedRotation(fixedRotation);
        live.fixedRotation = fixedRotation;
        massChanged = true;
    }
    if (gravityScale != live.gravityScale) {
        b.SetGravityScale(gravityScale);
        live.gravityScale = gravityScale;
    }
    if (linearDrag != live.linearDrag) {
        b.SetLinearDamping(std::max(linearDrag, 0.0f));
        // The unclamped value is stored, so a negative drag compares equal next time and is not
        // pushed again.
        live.linearDrag = linearDrag;
    }
    if (simulated != live.simulated) {
        b.SetEnabled(simulated);  // ends or restarts every contact of the body
        if (simulated) b.SetTransform(b.GetPosition(), b.GetAngle());  // contacts back this step
        live.simulated = simulated;
    }
    if (massChanged) ResetMass();
}

void Rigidbody2D::ResetMass() {
    b2Body& b = *live_.body;
    // Recorded even for bodies that are not dynamic, or each later ApplySettings would see a
    // change; turning dynamic sets massChanged anyway.
    live_.mass = mass;
    if (b.GetType() != b2_dynamicBody) return;
    // Box2D spreads density 1 over the solid colliders; scaling keeps their centre and shape.
    b.ResetMassData();
    b2MassData data;
    b.GetMassData(&data);
    const float target = std::clamp(mass, kMinMass, kMaxMass);
    // Inertia grows in proportion to mass: if the colliders give mass 4 and inertia 2, a `mass` of
    // 1 scales by 0.25 and leaves inertia 0.5.
    data.I *= target / data.mass;
    data.mass = target;
    b.SetMassData(&data);
}

}  // namespace engine
