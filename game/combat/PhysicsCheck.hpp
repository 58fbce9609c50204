#pragma once
// PhysicsCheck: the ground and wall probe both fighters carry. Every frame three small circles,
// placed by offsets from the object's position in world axes (they do not mirror with the
// facing), test whether they overlap anything on the ground layers.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ProjectSettings.hpp"

namespace engine {
class CapsuleCollider2D;
}

namespace game {

class PhysicsCheck : public engine::Component {
    RIPOSTE_COMPONENT(PhysicsCheck)
public:
    /// The object's capsule, found at creation; the probes do not use it.
    engine::CapsuleCollider2D* coll = nullptr;
    /// Probe centres relative to the object's world position, world units.
    engine::Vec2 bottomOffset;
    engine::Vec2 leftOffset;
    engine::Vec2 rightOffset;
    /// Radius of all three probes, world units.
    float checkRadius = 0.0f;
    /// Layers that count as ground and wall.
    engine::LayerMask groundLayer;
    bool isGround = false;
    bool touchLeftWall = false;
    bool touchRightWall = false;

    /// Runs the three probes now.
    void Check();

    void Awake() override;
    void Update() override;

private:
    bool Touches(engine::Vec2 offset) const;
};

}  // namespace game
