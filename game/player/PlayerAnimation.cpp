#include "game/player/PlayerAnimation.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/player/Character.hpp"
#include "game/player/PhysicsCheck.hpp"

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
    if (character && character->isHeavyAttack) return;
    Fire("hurt");
}

void PlayerAnimation::PlayerDie() { Fire("death"); }

void PlayerAnimation::Evade() {
    Fire("evade");
    if (anim) anim->SetBool("isAttack", false);
}

void PlayerAnimation::Appel() {
    if (anim) anim->SetBool("isAttack", false);
    Fire("appel");
}

void PlayerAnimation::SlashAttack() { Fire("slash"); }
void PlayerAnimation::NormalSlashAttack() { Fire("heavyAttack"); }
void PlayerAnimation::StrongStandAttack() { Fire("heavyAttack2"); }
void PlayerAnimation::StrongJabAttack() { Fire("heavyAttack3"); }
void PlayerAnimation::StandAttack() { Fire("stand"); }
void PlayerAnimation::JabAttack() { Fire("jab"); }
void PlayerAnimation::InstantJabAttack() { Fire("instantJab"); }
void PlayerAnimation::InstantStandAttack() { Fire("instantStand"); }
void PlayerAnimation::SlashGuard1Attack() { Fire("slashGuard1"); }
void PlayerAnimation::SlashGuard2Attack() { Fire("slashGuard2"); }
void PlayerAnimation::StandGuard1Attack() { Fire("standGuard1"); }
void PlayerAnimation::StandGuard2Attack() { Fire("standGuard2"); }
void PlayerAnimation::JabGuard2Attack() { Fire("jabGuard2"); }
void PlayerAnimation::FlowerFront() { Fire("flower"); }
void PlayerAnimation::Ding() { Fire("ding"); }
void PlayerAnimation::SolidStone() { Fire("solidStone"); }

RIPOSTE_REFLECT(PlayerAnimation, t) {
    t.Operation("SetAnimation", &PlayerAnimation::SetAnimation);
    t.Operation("PlayerHurt", &PlayerAnimation::PlayerHurt);
    t.Operation("PlayerDie", &PlayerAnimation::PlayerDie);
    t.Operation("Evade", &PlayerAnimation::Evade);
    t.Operation("Appel", &PlayerAnimation::Appel);
    t.Operation("SlashAttack", &PlayerAnimation::SlashAttack);
    t.Operation("NormalSlashAttack", &PlayerAnimation::NormalSlashAttack);
    t.Operation("StrongStandAttack", &PlayerAnimation::StrongStandAttack);
    t.Operation("StrongJabAttack", &PlayerAnimation::StrongJabAttack);
    t.Operation("StandAttack", &PlayerAnimation::StandAttack);
    t.Operation("JabAttack", &PlayerAnimation::JabAttack);
    t.Operation("InstantJabAttack", &PlayerAnimation::InstantJabAttack);
    t.Operation("InstantStandAttack", &PlayerAnimation::InstantStandAttack);
    t.Operation("SlashGuard1Attack", &PlayerAnimation::SlashGuard1Attack);
    t.Operation("SlashGuard2Attack", &PlayerAnimation::SlashGuard2Attack);
    t.Operation("StandGuard1Attack", &PlayerAnimation::StandGuard1Attack);
    t.Operation("StandGuard2Attack", &PlayerAnimation::StandGuard2Attack);
    t.Operation("JabGuard2Attack", &PlayerAnimation::JabGuard2Attack);
    t.Operation("FlowerFront", &PlayerAnimation::FlowerFront);
    t.Operation("Ding", &PlayerAnimation::Ding);
    t.Operation("SolidStone", &PlayerAnimation::SolidStone);
}

}  // namespace game
