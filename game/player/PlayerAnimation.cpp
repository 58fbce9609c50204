/*
 * Feeds the animator in two ways: Update copies the body's velocity and the character's flags
 * every frame, while the event methods fire one-shot triggers through Fire. Awake must run first,
 * since it finds the components the rest read. With no animator or character, Update writes
 * nothing; with no body, the flags still go out.
 */
#include "game/player/PlayerAnimation.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/player/Character.hpp"
#include "game/combat/PhysicsCheck.hpp"

namespace game {

void PlayerAnimation::Awake() {
    anim = gameObject().GetComponent<engine::Animator>();
    rb = gameObject().GetComponent<engine::Rigidbody2D>();
    physicsCheck = gameObject().GetComponent<PhysicsCheck>();
    character = gameObject().GetComponent<Character>();
}

void PlayerAnimation::Update() {
    if (!anim || !character) return;
    if (rb) {
        // Forward and backward speed along the facing; a facing of neither ±1 writes neither.
        const float vx = rb->velocity().x;
        // The sign is flipped by facing, so forward motion reads positive: facing -1 with vx -4
        // gives FvelocityX 4 and BvelocityX -4.
        if (character->faceDir == 1) {
            anim->SetFloat("FvelocityX", vx);
            anim->SetFloat("BvelocityX", -vx);
        } else if (character->faceDir == -1) {
            anim->SetFloat("FvelocityX", -vx);
            anim->SetFloat("BvelocityX", vx);
        }
    }
    SetAnimation();
}

void PlayerAnimation::SetAnimation() {
    if (!anim || !character) return;
    if (rb) anim->SetFloat("velocityY", rb->velocity().y);
    anim->SetBool("isRunning", character->isRunning);
    // With no ground probe this writes false, so the animator sees the player as off the ground.
    anim->SetBool("isGround", physicsCheck && physicsCheck->isGround);
    anim->SetBool("isDead", character->isDead);
    anim->SetBool("isAttack", character->isAttack);
    anim->SetBool("isEvade", character->isEvade);
    anim->SetBool("isSpell", character->isSpell);
}

void PlayerAnimation::Fire(const char* trigger) {
    if (anim) anim->SetTrigger(trigger);
}

void PlayerAnimation::PlayerHurt() {
    // A missing character counts as no heavy attack, so the trigger still fires.
    if (character && character->isHeavyAttack) return;
    Fire("hurt");
}

void PlayerAnimation::PlayerDie() { Fire("death"); }

void PlayerAnimation::Evade() {
    Fire("evade");
    // Lasts only until the next SetAnimation, which copies the character's own isAttack over it.
    if (anim) anim->SetBool("isAttack", false);
}

void PlayerAnimation::Appel() {
    if (anim) anim->SetBool("isAttack", false);
    Fire("appel");
}

void PlayerAnimation::PlayMove(const char* trigger) { Fire(trigger); }
void PlayerAnimation::FlowerFront() { Fire("flower"); }

RIPOSTE_REFLECT(PlayerAnimation, t) {
    t.Operation("SetAnimation", &PlayerAnimation::SetAnimation);
    t.Operation("PlayerHurt", &PlayerAnimation::PlayerHurt);
    t.Operation("PlayerDie", &PlayerAnimation::PlayerDie);
    t.Operation("Evade", &PlayerAnimation::Evade);
    t.Operation("Appel", &PlayerAnimation::Appel);
    t.Operation("FlowerFront", &PlayerAnimation::FlowerFront);
}

}  // namespace game
