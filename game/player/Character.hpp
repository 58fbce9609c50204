#pragma once
// Character: the player's swordsman, on the root object tagged "Player" beside its Data, body,
// animator with PlayerAnimation, PhysicsCheck, PlayerAudio and PlayerDamageMultiplier.
//
// Walking, running, jumping, the evade and the backward dash "Appel" act on the body directly.
// A numbered skill key does not attack by itself: it asks the skill-ball queue (`skillBall`), and
// the queue answers through AttackManager(index, ballCount) with the move and its strength. The
// controller sets its action flags when a move starts; the animation-state hooks clear them when
// the move's state ends (no flag is timed out here).
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "game/combat/FighterRoles.hpp"

#include <cstdint>
#include <memory>

namespace engine {
class BoxCollider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class Data;
struct MoveEntry;
struct MoveForm;
class PhysicsCheck;
class PlayerAnimation;
class PlayerAudio;
class PlayerDamageMultiplier;
class PlayerInputControl;

class Character : public engine::Component, public FighterController {
    RIPOSTE_COMPONENT(Character)
public:
    /// The controller's own action collection, made at creation (keyboard and gamepad).
    std::shared_ptr<PlayerInputControl> inputControl;
    /// Direction used by movement; copied from mobileDirection every frame.
    engine::Vec2 inputDirection;
    /// Set by the touch operations; x is −1, 0 or +1.
    engine::Vec2 mobileDirection;
    engine::Rigidbody2D* rb = nullptr;
    PhysicsCheck* physicsCheck = nullptr;
    PlayerAnimation* playerAnimation = nullptr;
    Data* data = nullptr;
    /// The hurt box; moves lift it out of reach or switch it off.
    engine::BoxCollider2D* boxColl = nullptr;
    /// The boss; walking keeps the player facing it. Without it walking does nothing.
    engine::GameObject* target = nullptr;
    /// The boss's controller, read for its heavy-attack flag; null counts as not in a heavy attack.
    engine::Component* enemy = nullptr;
    /// Found on the same object at creation.
    PlayerAudio* playerAudio = nullptr;

    /// Horizontal speeds, units per second.
    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;
    /// The speed in use: 0, walkSpeed or runSpeed.
    float currentSpeed = 0.0f;
    /// +1 facing right, −1 facing left; the object's x scale follows it.
    int faceDir = 1;
    /// Impulses (mass · units / s).
    float jumpForce = 0.0f;
    float evadeForce = 0.0f;
    /// The backward dash, and the push of two guard counters.
    float appelForce = 0.0f;
    /// Knock-back when hurt; also the normal slash's lunge and the first slash counter's step back.
    float hurtForce = 0.0f;

    bool isRunning = false;
    bool isHurt = false;
    /// Never cleared.
    bool isDead = false;
    bool isAttack = false;
    /// A heavy attack: no hurt reaction, no push when hit.
    bool isHeavyAttack = false;
    /// Evading or dashing.
    bool isEvade = false;
    /// Casting the freeze or the stone form.
    bool isSpell = false;
    /// Set by a perfect dodge until its state ends: the stand and jab take their instant forms.
    bool isPerfectDodge = false;

    /// A numbered skill key: key number 1–10 and whether the parry window is open.
    engine::Event<int, bool> skillBall;
    /// The player's action for the boss to read: (move code, ball count), or (kActionOver, 4)
    /// when an action ended or was an evade.
    engine::Event<int, int> reading;
    /// Camera zoom request: 1 zoom in, 2 zoom out.
    engine::Event<int> cameraSizeChange;

    /// The hurt box's offset while an attack lifts it out of reach.
    static constexpr engine::Vec2 kRaisedHurtBoxOffset{-1.0f, 35.0f};
    /// Push of a perfect dodge (mass · units / s).
    static constexpr float kPerfectDodgeImpulse = 30.0f;
    /// The ball count of the `reading` that tells the boss the player's action is over.
    static constexpr int kActionOverCount = 4;

    // --- touch areas ---
    void Move_Right();
    void Move_Left();
    void Run_Right();
    void Run_Left();
    /// Stops walking or running and faces the boss; does nothing without a target.
    void CancelMove();
    void Jump();
    void Evade();
    /// Backward dash: always away from the facing, switches the hurt box off.
    void Appel();
    void One_Mobile();
    void Two_Mobile();
    void Three_Mobile();
    void Four_Mobile();
    void Five_Mobile();
    void Six_Mobile();
    void Seven_Mobile();
    void Eight_Mobile();
    void Nine_Mobile();
    void Ten_Mobile();
    void FlowerFront_Mobile();

    /// The skill-ball queue's answer: performs move `index` (a move code) with `ballCount` balls,
    /// then plays the attack sound and raises `reading`, whatever the index.
    void AttackManager(int index, int ballCount);

    // --- Data events ---
    /// Data.OnTakeDamage; `attacker` is the transform of the hit box that hit.
    void GetHurt(engine::Transform* attacker);
    /// Data.OnKnockOut.
    void BeKnockOut();
    /// Data.OnPerfectDodge.
    void PerfectDodge();
    /// Data.OnDie; acts once, but switches the child colliders off on every call.
    void PlayerDead();

    // --- animation events ---
    void CameraZoomIn();
    void CameraZoomOut();
    /// End of the death clip: the player's object goes.
    void DestroyAfterAnimation();

    /// Per-step movement.
    void Move();
    void Run();

    /// Velocity 0 (both components); nothing without a body.
    void StopBody();
    /// Raises `reading`(kActionOver, 4).
    void ReportActionOver();
    /// The physics probe says the feet touch ground; false without a probe.
    bool OnGround() const;

    // FighterController
    bool IsAttacking() const override { return isAttack; }
    bool IsHeavyAttacking() const override { return isHeavyAttack; }
    engine::BoxCollider2D* HurtBox() const override { return boxColl; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    /// Drops `target` once the boss's object is gone (it is removed at the end of its death
    /// animation); looks only when the world has freed something since the last look.
    void ForgetGoneTarget();
    uint64_t targetCheckedAt_ = 0;
    /// Numbered skill key `number` (1–10), from the keyboard or a touch area.
    void SkillKey(int number);
    void FlowerFront();
    /// Changes the velocity at once by impulse / mass.
    void Push(engine::Vec2 impulse);
    /// Faces the target and mirrors the object to match; false without a target.
    bool FaceTarget();
    void ApplyFacing();
    /// Evade and Appel are refused on the same conditions.
    bool CanEvade() const;
    void SetHurtBoxOffset(engine::Vec2 offset);
    void SetHurtBoxEnabled(bool enabled);
    /// The first form of `move` whose conditions hold, if any.
    void Perform(const MoveEntry& move, int ballCount);
    void PerformForm(const MoveForm& form, int ballCount);
    /// Held direction, or `fallback` when nothing is held.
    float HeldDirectionOr(float fallback) const;

    PlayerDamageMultiplier* playerDamageMultiplier = nullptr;
};

}  // namespace game
