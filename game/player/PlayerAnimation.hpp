#pragma once
// PlayerAnimation: the only writer of the player's animator parameters besides the state hooks.
// Every frame it mirrors the body's motion and the controller's flags into the animator; the
// controller fires each move's trigger through PlayMove.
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
    /// Fires a move's trigger (the move vocabulary names it).
    void PlayMove(const char* trigger);
    void FlowerFront();

    void Awake() override;
    void Update() override;

private:
    void Fire(const char* trigger);
};

}  // namespace game
