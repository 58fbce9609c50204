#pragma once
// PlayerAnimation: the only writer of the player's animator parameters besides the state hooks.
// Every frame it mirrors the body's motion and the controller's flags into the animator; the
// controller calls one operation per move, which fires that move's trigger.
#include "engine/core/Component.hpp"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Character;
class PhysicsCheck;

class PlayerAnimation : public engine::Component {
    RIPOSTE_COMPONENT(PlayerAnimation)
public:
    /// All four found on the same object at creation; a missing one makes its writes do nothing.
    engine::Animator* anim = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    PhysicsCheck* physicsCheck = nullptr;
    Character* character = nullptr;

    /// "velocityY" and the six flags, from the body, the controller and the ground probe.
    void SetAnimation();
    /// "hurt", unless a heavy attack is under way (it goes on through the hit).
    void PlayerHurt();
    void PlayerDie();
    /// "evade", then "isAttack" off.
    void Evade();
    /// "isAttack" off, then "appel".
    void Appel();
    /// The four-ball slash ("slash").
    void SlashAttack();
    /// The slash of fewer than four balls ("heavyAttack").
    void NormalSlashAttack();
    void StrongStandAttack();
    void StrongJabAttack();
    void StandAttack();
    void JabAttack();
    void InstantJabAttack();
    void InstantStandAttack();
    void SlashGuard1Attack();
    void SlashGuard2Attack();
    void StandGuard1Attack();
    void StandGuard2Attack();
    void JabGuard2Attack();
    void FlowerFront();
    void Ding();
    void SolidStone();

    void Awake() override;
    void Update() override;

private:
    void Fire(const char* trigger);
};

}  // namespace game
