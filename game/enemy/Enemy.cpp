/*
 * Drives the boss: it forwards frame and physics steps to the current state of a state machine,
 * while wired operations bring in blows, player attacks and deaths. Each frame Update refreshes
 * the facing, freeze and stagger flags before it runs the state, so the state reads fresh values.
 * A blow flows from OnTakeDamage through Stagger into SwitchState, and routines later clear the
 * flags it raised. The helpers for animation parameters and velocity do nothing when the component
 * that Awake looked up is absent.
 */
#include "game/enemy/Enemy.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/channels/VoidEvent.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/Moves.hpp"
#include "game/enemy/EnemyAudio.hpp"
#include "game/combat/PhysicsCheck.hpp"

#include "engine/reflect/Reflect.hpp"

#include <cmath>

namespace game {

namespace {
// The boss's attacks light up like the player's strongest strike.
constexpr int kStrikeLightBalls = 4;
}  // namespace

RIPOSTE_REFLECT(Enemy, t) {
    t.Base<Fighter>();
    t.Field("player", &Enemy::player);
    t.Field("combo", &Enemy::combo);
    t.Field("front", &Enemy::front);
    t.Field("back", &Enemy::back);
    t.Field("isFrozen", &Enemy::isFrozen);
    t.Field("isPlayerAttack", &Enemy::isPlayerAttack);
    t.Field("trainingMode", &Enemy::trainingMode);
    const auto seconds = engine::reflect::InRange(0.0, 10.0);
    const auto distance = engine::reflect::InRange(0.0, 1000.0);
    t.Field("idleDecisionInterval", &Enemy::idleDecisionInterval, seconds);
    t.Field("moveDecisionInterval", &Enemy::moveDecisionInterval, seconds);
    t.Field("runDecisionInterval", &Enemy::runDecisionInterval, seconds);
    t.Field("closeDistance", &Enemy::closeDistance, distance);
    t.Field("walkDistance", &Enemy::walkDistance, distance);
    t.Field("runDistance", &Enemy::runDistance, distance);
    t.Field("hurtSeconds", &Enemy::hurtSeconds, seconds);
    t.Field("longPlayerAttackSeconds", &Enemy::longPlayerAttackSeconds, seconds);
    t.Field("shortPlayerAttackSeconds", &Enemy::shortPlayerAttackSeconds, seconds);
    t.Field("attackRaiseHurtBoxSeconds", &Enemy::attackRaiseHurtBoxSeconds, seconds);
    t.Field("guardRaiseHurtBoxSeconds", &Enemy::guardRaiseHurtBoxSeconds, seconds);
    t.Field("centerOffset", &Enemy::centerOffset);
    t.Field("checkSize", &Enemy::checkSize, engine::reflect::NonNegative());
    t.Field("checkDistance", &Enemy::checkDistance, engine::reflect::NonNegative());
    t.Field("attackLayer", &Enemy::attackLayer);
    t.Field("multiAttackEffect", &Enemy::multiAttackEffect);
    t.Field("cameraShakeEvent", &Enemy::cameraShakeEvent);
    t.Operation("OnTakeDamage", &Enemy::OnTakeDamage);
    t.Operation("BeKnockOut", &Enemy::BeKnockOut);
    t.Operation("IsPlayerAttack", &Enemy::IsPlayerAttack);
    t.Operation("OnDie", &Enemy::OnDie);
    t.Operation("PlayerDie", &Enemy::PlayerDie);
    t.Operation("AttackFinish", &Enemy::AttackFinish);
}

void Enemy::Awake() {
    engine::GameObject& self = gameObject();
    rb = self.GetComponent<engine::Rigidbody2D>();
    anim = self.GetComponent<engine::Animator>();
    physicsCheck = self.GetComponent<PhysicsCheck>();
    data = self.GetComponent<Data>();
    boxColl = self.GetComponent<engine::BoxCollider2D>();
    enemyAudio = self.GetComponent<EnemyAudio>();
}

void Enemy::OnEnable() {
    // Assigned directly rather than through SwitchState: when the boss is enabled again, OnDisable
    // has already called OnExit on the old state, and a switch would call it a second time.
    currentState = idleState.get();
    RIPOSTE_TRACE("boss.state", "object", gameObject().name, "from", "none", "to", StateName(NPCstate::idle), "at",
                  transform().position(), "target", TargetTransform() ? TargetTransform()->position() : engine::Vec2{});
    if (currentState) currentState->OnEnter(*this);
}

void Enemy::OnDisable() {
    if (currentState) currentState->OnExit();
}

void Enemy::Update() {
    // The cast drops the fraction, so this relies on a horizontal scale of 1 or -1, as the turning
    // code writes; 0.9 would give a facing of 0.
    faceDir = static_cast<int>(transform().localScale.x);
    isFrozen = data && data->isFrozen;
    // A frozen boss skips this block but still runs its state below. Without a Data component it
    // never counts as frozen.
    if (!isFrozen && isHurt) {
        // Every frame of a stagger starts another routine; the first to end clears isHurt.
        isEvade = false;
        isSpell = false;
        isAttack = false;
        isHeavyAttack = false;
        StartRoutine(OnHurt());
    }
    if (currentState) currentState->LogicUpdate();
}

void Enemy::FixedUpdate() {
    if (currentState) currentState->PhyscisUpdate();
}

BaseState* Enemy::StateOf(NPCstate state) const {
    switch (state) {
        case NPCstate::move: return moveState.get();
        case NPCstate::run: return runState.get();
        case NPCstate::combo: return comboState.get();
        case NPCstate::attack: return attackState.get();
        case NPCstate::evade: return evadeState.get();
        case NPCstate::hurt: return hurtState.get();
        case NPCstate::idle: return idleState.get();
        case NPCstate::parry: return parryState.get();
        case NPCstate::spell: return spellState.get();
    }
    // Reached only by a value outside the listed states, such as a bad cast; SwitchState then
    // leaves the current state untouched.
    return nullptr;
}

void Enemy::SwitchState(NPCstate state) {
    BaseState* next = StateOf(state);
    // Tested before OnExit, so a state that does not exist cannot leave the boss exited from one
    // state without having entered another.
    if (!next) return;
    if (currentState) currentState->OnExit();
    // Traced before the assignment below, while CurrentStateId still names the state being left.
    RIPOSTE_TRACE("boss.state", "object", gameObject().name, "from", StateName(CurrentStateId()), "to", StateName(state), "at",
                  transform().position(), "target", TargetTransform() ? TargetTransform()->position() : engine::Vec2{});
    // Assigned before OnEnter because a state may switch again from inside it: the nested call
    // then exits the right state. Nothing added after OnEnter may assume that `next` is still
    // current.
    currentState = next;
    currentState->OnEnter(*this);
}

NPCstate Enemy::CurrentStateId() const {
    // Recovers the id by comparing pointers, which needs the state values to run from 0 to
    // kStateCount - 1. No match, or no current state, reads as idle.
    for (int s = 0; s < kStateCount; ++s)
        if (currentState && StateOf(static_cast<NPCstate>(s)) == currentState) return static_cast<NPCstate>(s);
    return NPCstate::idle;
}

bool Enemy::FoundPlayer() const {
    // Toward world −x whatever the facing: in the arena the left wall always answers.
    const auto& physics = world().GetSubsystem<engine::Physics2D>();
    return physics.Raycast(transform().position(), {-1.0f, 0.0f}).collider != nullptr;
}

// Writes faceDir together with the scale, so code later in the same frame already sees the new
// facing. At equal x neither branch runs and the old facing stays.
void Enemy::FilpTo(const engine::Transform* t) {
    if (!t || isHurt || isDead) return;
    const float tx = t->position().x;
    const float x = transform().position().x;
    if (tx > x) {
        faceDir = 1;
        transform().localScale = {1.0f, 1.0f};
    } else if (tx < x) {
        faceDir = -1;
        transform().localScale = {-1.0f, 1.0f};
    }
}

void Enemy::OnTakeDamage(engine::Transform* attackTrans) {
    attacker = attackTrans;
    if (!attackTrans) return;
    // The boss turns toward the blow even while hurt or dead; faceDir follows next frame.
    const float ax = attackTrans->position().x;
    const float x = transform().position().x;
    if (ax > x) transform().localScale = {1.0f, 1.0f};
    else if (ax < x) transform().localScale = {-1.0f, 1.0f};

    // A heavy attack or an evade is not interrupted: the boss has turned and stored the attacker,
    // but it gets no hurt flag, camera effect, stagger or push. This test precedes the frozen one,
    // so StopBody is called even on a frozen boss.
    if (isHeavyAttack || isEvade) {
        StopBody();
        return;
    }
    if (isFrozen) return;

    // Raised before Stagger, whose switch runs the hurt state's OnEnter at once, so that state
    // already finds the flag set.
    isHurt = true;
    multiAttackEffect.Invoke(kActionOver, 5);
    if (PlayerInHeavyAttack()) {
        if (cameraShakeEvent) cameraShakeEvent->HeavyAttackRaisedEvent();
    } else {
        CameraZoomOut();
    }
    Stagger();
    const float d = transform().position().x - ax;
    // With a positive hurtForce the push points away from the attacker: attacker at x = 3 and boss
    // at x = 5 give d = 2, a push toward +x. The threshold drops the push when both stand at
    // practically the same x and no side can be chosen.
    if (std::fabs(d) > 1e-5f) Push({hurtForce * (d > 0.0f ? 1.0f : -1.0f), 0.0f});
    StartRoutine(OnHurt());
}

// Unlike a blow, a knock-out leaves isHurt alone and goes through during an evade or a freeze;
// only a heavy attack prevents it.
void Enemy::BeKnockOut() {
    if (isHeavyAttack) return;
    multiAttackEffect.Invoke(kActionOver, 5);
    Stagger();
}

void Enemy::Stagger() {
    // Rebind comes before the switch, so it cannot disturb what the hurt state's OnEnter sets on
    // the animator.
    if (anim) anim->Rebind();
    SwitchState(NPCstate::hurt);
}

bool Enemy::PlayerInHeavyAttack() const { return player && player->isHeavyAttack; }

// kActionOver clears the flag at once. For other indices the ball count picks the delay: 1 gives
// the short wait, 2 or 3 the long one.
void Enemy::IsPlayerAttack(int index, int ballCount) {
    if (index == kActionOver) {
        isPlayerAttack = false;
        return;
    }
    // Earlier waits keep running; each clears the flag when it ends.
    StartRoutine(WaitPlayerAttack(ballCount >= 2 ? longPlayerAttackSeconds : shortPlayerAttackSeconds));
}

// The boss reports its actions in the player's move codes, so listeners receive slash with 4 here
// and slashGuard1 with 1 for a guard.
void Enemy::AnnounceAttack() { multiAttackEffect.Invoke(Code(PlayerMove::slash), kStrikeLightBalls); }

void Enemy::AnnounceGuard() { multiAttackEffect.Invoke(Code(PlayerMove::slashGuard1), 1); }

void Enemy::OnDie() {
    // The state stays current and keeps running; isDead stops its walking and turning.
    if (currentState) currentState->OnExit();
    if (anim) {
        // The rebind has to precede Play, or it would disturb the death clip just started.
        anim->Rebind();
        anim->Play("death", 0, 0.0f);
    }
    isDead = true;
    if (rb) rb->SetSimulated(false);
}

// Reuses the boss's own isDead, which stops FilpTo from turning it; unlike OnDie, this leaves the
// state, body and animation running.
void Enemy::PlayerDie() { isDead = true; }

void Enemy::AttackFinish() { isAttack = false; }

void Enemy::SetGroundParameter() { SetBool("isGround", OnGround()); }

void Enemy::WalkFront() {
    SetBool("walkFront", true);
    SetBool("walkBack", false);
    SetBool("runFront", false);
    SetBool("runBack", false);
    front = true;
    back = false;
}

void Enemy::WalkBack() {
    SetBool("walkBack", true);
    SetBool("walkFront", false);
    SetBool("runFront", false);
    SetBool("runBack", false);
    front = false;
    back = true;
}

void Enemy::ClearWalkParameters() {
    SetBool("walkFront", false);
    SetBool("walkBack", false);
    SetBool("runFront", false);
    SetBool("runBack", false);
}

// Turns the boss away from the wall it touches; if both flags are set, the left wall wins. faceDir
// is not written here and catches up in the next Update.
void Enemy::WallCheck() {
    if (!physicsCheck) return;
    if (physicsCheck->touchLeftWall) transform().localScale = {1.0f, 1.0f};
    else if (physicsCheck->touchRightWall) transform().localScale = {-1.0f, 1.0f};
}

// Requires a target to be set. DirectionToTarget, in contrast, answers a null target with a zero
// vector.
float Enemy::DistanceToTarget() const {
    return engine::Vec2::Distance(transform().position(), target->transform.position());
}

engine::Vec2 Enemy::DirectionToTarget() const {
    if (!target) return {};
    return (target->transform.position() - transform().position()).Normalized();
}

const engine::Transform* Enemy::TargetTransform() const { return target ? &target->transform : nullptr; }

void Enemy::SetHorizontalVelocity(float vx) {
    // The vertical speed is passed through unchanged, so steering sideways does not cancel a fall.
    if (rb) rb->SetVelocity({vx, rb->velocity().y});
}

void Enemy::SetBool(std::string_view name, bool value) {
    if (anim) anim->SetBool(name, value);
}

void Enemy::SetTrigger(std::string_view name) {
    if (anim) anim->SetTrigger(name);
}

void Enemy::ResetMoveTriggers() {
    if (!anim) return;
    for (const char* name : {"slash", "stand", "jab", "normalSlash", "evadeFront", "evadeBack"}) anim->ResetTrigger(name);
}

// Returns at once; the hurt box moves only when the wait ends, and a second call adds another wait
// instead of replacing the first.
void Enemy::RaiseHurtBoxAfter(float realSeconds) { StartRoutine(WaitChangeColl(realSeconds)); }

// Game time: a stagger stretches with slow motion like the animation that shows it.
engine::Routine Enemy::OnHurt() {
    co_await engine::WaitSeconds(hurtSeconds);
    isHurt = false;
}

// Real time: the player's move takes as long whatever the time scale.
engine::Routine Enemy::WaitPlayerAttack(float realSeconds) {
    co_await engine::WaitRealtime(realSeconds);
    isPlayerAttack = false;
}

// Real time, and owned by the controller: it runs to its end even when the state is left.
engine::Routine Enemy::WaitChangeColl(float realSeconds) {
    co_await engine::WaitRealtime(realSeconds);
    SetHurtBoxOffset(kRaisedHurtBoxOffset);
}

}  // namespace game
