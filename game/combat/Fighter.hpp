#pragma once
// Fighter: what the swordsman's controller (`Character`) and the boss's (`Enemy`) share — the
// body, combat data, ground probe and hurt box they act on, the opponent they face, their tuning
// speeds and impulses, the action flags the hit boxes and the other side read, and the small acts
// both perform (stop, push, lift the hurt box, zoom the camera, go at the end of the death clip).
//
// A fighter holds its opponent's object as `target`, a Ref: the opponent goes at the end of its
// death animation, and from then on the target reads null.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/combat/FighterRoles.hpp"

#include <cstdint>

namespace engine {
class BoxCollider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Data;
class PhysicsCheck;

class Fighter : public engine::Component, public FighterController {
public:
    engine::Rigidbody2D* rb = nullptr;
    Data* data = nullptr;
    /// Ground and wall probe: isGround, touchLeftWall, touchRightWall.
    PhysicsCheck* physicsCheck = nullptr;
    /// The hurt box; moves lift it out of reach or switch it off, hooks put it back.
    engine::BoxCollider2D* boxColl = nullptr;
    /// The opponent's object; facing, distances and directions are measured to its transform.
    engine::Ref<engine::GameObject> target;

    /// Horizontal speeds, world units per second.
    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;
    /// The speed in use: 0, walkSpeed or runSpeed.
    float currentSpeed = 0.0f;
    /// +1 facing +x, −1 facing −x; the object's x scale follows it.
    int faceDir = 1;
    /// Impulses (mass · units / s): the knock-back when hurt and the lunges and steps back of
    /// some moves; evades; the backward dash and the pushes of most guard moves; the jump.
    float hurtForce = 0.0f;
    float evadeForce = 0.0f;
    float appelForce = 0.0f;
    float jumpForce = 0.0f;

    // Action flags: set when a move starts, cleared by the animation-state hooks when it ends.
    bool isHurt = false;
    /// The fighter (or, for the boss, its opponent) is dead.
    bool isDead = false;
    /// An attack or guard move is playing.
    bool isAttack = false;
    /// A heavy move is playing: hits do not stagger the fighter.
    bool isHeavyAttack = false;
    /// An evade or dash is playing.
    bool isEvade = false;
    /// A spell (the freeze, the stone form) is playing.
    bool isSpell = false;

    /// Camera zoom request: 1 zoom in (close-up), 2 zoom out (back to rest).
    engine::Event<int> cameraSizeChange;

    /// The hurt box's offset while an attack lifts it out of reach (its resting one is Data's).
    static constexpr engine::Vec2 kRaisedHurtBoxOffset{-1.0f, 35.0f};

    // --- animation events ---
    void CameraZoomIn();
    void CameraZoomOut();
    /// End of the death clip: the fighter's object goes.
    void DestroyAfterAnimation();

    /// Velocity 0 (both components); nothing without a body.
    void StopBody();
    /// Changes the velocity at once by impulse / mass; nothing without a body.
    void Push(engine::Vec2 impulse);
    /// The ground probe says the feet touch ground; false without a probe.
    bool OnGround() const;
    /// Offset of the hurt box (nothing without one).
    void SetHurtBoxOffset(engine::Vec2 offset);

    // FighterController
    bool IsAttacking() const override { return isAttack; }
    bool IsHeavyAttacking() const override { return isHeavyAttack; }
    engine::BoxCollider2D* HurtBox() const override { return boxColl; }

    /// With the trace on: a "flags" record whenever the action or combat flags changed this
    /// frame (after the animation hooks have run).
    void LateUpdate() override;

protected:
    Fighter() = default;
    /// The perfect-dodge flag, for a controller that has one.
    virtual bool PerfectDodging() const { return false; }

private:
    unsigned tracedFlags_ = ~0u;  // the flags the trace last wrote, as bits; none yet
};

}  // namespace game
