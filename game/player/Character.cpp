#include "game/player/Character.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/Moves.hpp"
#include "game/combat/PhysicsCheck.hpp"
#include "game/player/PlayerAnimation.hpp"
#include "game/player/PlayerAudio.hpp"
#include "game/player/PlayerDamageMultiplier.hpp"
#include "game/controls/PlayerInputControl.hpp"

#include <cmath>
#include <functional>
#include <utility>

namespace game {

using engine::Vec2;

void Character::Awake() {
    // Each copy of the player gets a collection of its own (a template copy shares nothing).
    inputControl = std::make_shared<PlayerInputControl>(world());
    playerAudio = gameObject().GetComponent<PlayerAudio>();
    playerDamageMultiplier = gameObject().GetComponent<PlayerDamageMultiplier>();
    auto& keys = inputControl->PlayerInput;
    // A press while the world stands still is dropped (see KeysWait).
    auto onPress = [this](engine::Event<const InputContext&>& phase, std::function<void()> act) {
        phase.Add([this, act = std::move(act)](const InputContext& context) {
            if (!KeysWait()) act();
            else RIPOSTE_TRACE("player.dropped", "object", gameObject().name, "action", context.action ? context.action->name() : "");
        });
    };
    onPress(keys.Jump.started, [this] { Jump(); });
    onPress(keys.Evade.started, [this] { Evade(); });
    onPress(keys.Appel.started, [this] { Appel(); });
    engine::InputAction* skillKeys[] = {&keys.One, &keys.Two, &keys.Three, &keys.Four, &keys.Five,
                                        &keys.Six, &keys.Seven, &keys.Eight, &keys.Nine, &keys.Ten};
    for (int n = 1; n <= 10; ++n) onPress(skillKeys[n - 1]->started, [this, n] { SkillKey(n); });
    onPress(keys.Flower.performed, [this] { FlowerFront(); });
    // Walking and running keys (and the pad's stick) drive the touch operations; their cancel,
    // also the one raised when the map is switched off, is the finger's lift.
    for (auto* phase : {&keys.Move.started, &keys.Move.performed, &keys.Move.canceled}) phase->Add(this, &Character::OnMoveKeys);
    for (auto* phase : {&keys.Run.started, &keys.Run.canceled}) phase->Add(this, &Character::OnRunKey);
}

void Character::OnEnable() {
    if (inputControl) inputControl->Enable();
}

void Character::OnDisable() {
    if (inputControl) inputControl->Disable();
}

bool Character::KeysWait() { return engine::Time::timeScale() == 0.0f; }

void Character::Update() {
    // Time runs again: the walking keys count as they are held now.
    if (keysChangedWhileWaiting_ && !KeysWait()) {
        keysChangedWhileWaiting_ = false;
        ApplyMoveKeys();
    }
    inputDirection = mobileDirection;
}

void Character::FixedUpdate() {
    if (isHurt || isAttack) return;
    const bool free = !isEvade && !isSpell && !isPerfectDodge;
    if (free && currentSpeed == walkSpeed) Move();
    else if (free && currentSpeed == runSpeed) Run();
    // Otherwise (standing after CancelMove, evading, casting) the body keeps what physics gives it.
}

// --- movement ---

void Character::Move() {
    if (!target) return;
    if (rb) rb->SetVelocity({inputDirection.x * currentSpeed, rb->velocity().y});
    FaceTarget();
}

void Character::Run() {
    if (rb) rb->SetVelocity({inputDirection.x * currentSpeed, rb->velocity().y});
    if (inputDirection.x > 0) faceDir = 1;
    else if (inputDirection.x < 0) faceDir = -1;
    ApplyFacing();
}

bool Character::FaceTarget() {
    if (!target) return false;
    const float dx = target->transform.position().x - transform().position().x;
    if (dx > 0) faceDir = 1;
    else if (dx < 0) faceDir = -1;
    ApplyFacing();
    return true;
}

void Character::ApplyFacing() { transform().localScale = {static_cast<float>(faceDir), 1.0f}; }

void Character::Move_Right() {
    mobileDirection.x = 1;
    currentSpeed = walkSpeed;
}

void Character::Move_Left() {
    mobileDirection.x = -1;
    currentSpeed = walkSpeed;
}

void Character::Run_Right() {
    isRunning = true;
    mobileDirection.x = 1;
    currentSpeed = runSpeed;
}

void Character::Run_Left() {
    isRunning = true;
    mobileDirection.x = -1;
    currentSpeed = runSpeed;
}

void Character::CancelMove() {
    if (!FaceTarget()) return;
    if (!isEvade) StopBody();
    currentSpeed = 0;
    mobileDirection.x = 0;
    isRunning = false;
}

void Character::OnMoveKeys(const InputContext& context) {
    moveKeysX_ = context.canceled() ? 0.0f : context.ReadValue<engine::Vec2>().x;
    ApplyMoveKeysUnlessWaiting();
}

void Character::OnRunKey(const InputContext& context) {
    runKeyHeld_ = !context.canceled();
    ApplyMoveKeysUnlessWaiting();
}

void Character::ApplyMoveKeysUnlessWaiting() {
    if (KeysWait()) keysChangedWhileWaiting_ = true;
    else ApplyMoveKeys();
}

void Character::ApplyMoveKeys() {
    // A stick counts as a press from half way and lets go below the release point, as buttons
    // do, so a thumb resting near the middle does not flicker between walking and standing.
    using engine::InputAction;
    const float x = moveKeysX_;
    int direction = 0;
    if (keysDirection_ != 0 && x * static_cast<float>(keysDirection_) >= InputAction::kReleasePoint) direction = keysDirection_;
    else if (std::fabs(x) >= InputAction::kPressPoint) direction = x > 0 ? 1 : -1;
    const bool running = direction != 0 && runKeyHeld_;
    if (direction == keysDirection_ && running == keysRunning_) return;
    RIPOSTE_TRACE("player.keys", "object", gameObject().name, "direction", direction, "running", running);
    // As a finger would: a new area pressed, or the lift. Going from a run back to a walk lifts
    // the run first, so isRunning is cleared.
    if (direction == 0) CancelMove();
    else if (running) direction > 0 ? Run_Right() : Run_Left();
    else {
        if (keysRunning_) CancelMove();
        direction > 0 ? Move_Right() : Move_Left();
    }
    keysDirection_ = direction;
    keysRunning_ = running;
}

void Character::Jump() {
    if (!OnGround() || isAttack || isEvade) return;
    Push(transform().up() * jumpForce);
    if (playerAudio) playerAudio->PlayJumpUpAudio();
}

bool Character::CanEvade() const {
    const bool invulnerable = data && data->invulnerable;
    return OnGround() && !isEvade && !invulnerable && !isHeavyAttack && !isSpell && !isPerfectDodge;
}

void Character::Evade() {
    if (!CanEvade()) return;
    const float direction = HeldDirectionOr(static_cast<float>(-faceDir));
    isAttack = false;
    isEvade = true;
    isPerfectDodge = false;
    Push({direction * evadeForce, 0});
    if (playerAnimation) playerAnimation->Evade();
    ReportActionOver();
    // Restarts a running period; the evade hook keeps it on for the whole evade state.
    if (data) data->RestartInvulnerability();
}

void Character::Appel() {
    if (!CanEvade()) return;
    // The hurt box stays off until a state with the spell-finish hook ends.
    SetHurtBoxEnabled(false);
    isAttack = false;
    StopBody();
    isEvade = true;
    if (playerAudio) playerAudio->PlayAppelAudio();
    Push({appelForce * static_cast<float>(-faceDir), 0});
    if (playerAnimation) playerAnimation->Appel();
}

// --- skill keys ---

void Character::SkillKey(int number) {
    if (!OnGround() || isEvade) return;
    const bool invulnerable = data && data->invulnerable;
    if (invulnerable || isAttack || isSpell) return;
    // The key picks the n-th ball of the queue, not a move: the queue answers with the move.
    skillBall.Invoke(number, data && data->isParry);
}

void Character::One_Mobile() { SkillKey(1); }
void Character::Two_Mobile() { SkillKey(2); }
void Character::Three_Mobile() { SkillKey(3); }
void Character::Four_Mobile() { SkillKey(4); }
void Character::Five_Mobile() { SkillKey(5); }
void Character::Six_Mobile() { SkillKey(6); }
void Character::Seven_Mobile() { SkillKey(7); }
void Character::Eight_Mobile() { SkillKey(8); }
void Character::Nine_Mobile() { SkillKey(9); }
void Character::Ten_Mobile() { SkillKey(10); }
void Character::FlowerFront_Mobile() { FlowerFront(); }

void Character::FlowerFront() {
    if (!OnGround() || isEvade || isAttack || isSpell) return;
    if (data && data->invulnerable) return;
    isAttack = true;
    if (playerAnimation) playerAnimation->FlowerFront();
    StopBody();
}

// --- moves ---

void Character::AttackManager(int index, int ballCount) {
    if (const MoveEntry* move = FindMove(index)) Perform(*move, ballCount);
    // The queue calls once per consumed ball, so a run of three plays and reports three times.
    if (playerAudio) playerAudio->PlayAttackAudio(index, ballCount);
    reading.Invoke(index, ballCount);
}

void Character::Perform(const MoveEntry& move, int ballCount) {
    for (const MoveForm& form : move.forms) {
        if (ballCount < form.minBalls || ballCount > form.maxBalls) continue;
        if (form.afterPerfectDodge && !isPerfectDodge) continue;
        PerformForm(form, ballCount);
        return;
    }
}

void Character::PerformForm(const MoveForm& form, int ballCount) {
    using F = MoveForm;
    if (form.flag == F::Flag::attack) isAttack = true;
    else isSpell = true;
    if (form.heavy != F::Heavy::keep) isHeavyAttack = form.heavy == F::Heavy::on;
    if (form.invulnerable && data) data->RestartInvulnerability();
    if (form.hurtBox == F::HurtBox::raised) SetHurtBoxOffset(kRaisedHurtBoxOffset);
    else if (form.hurtBox == F::HurtBox::off) SetHurtBoxEnabled(false);
    if (playerAnimation) playerAnimation->PlayMove(form.trigger);
    // Each repeated call steps from rest, so a run of balls lunges once.
    if (form.stop) StopBody();
    if (form.force != F::Force::none) {
        const float force = form.force == F::Force::hurt ? hurtForce : appelForce;
        const float forward = static_cast<float>(faceDir);
        float way = forward;
        switch (form.way) {
            case F::Way::forward: way = forward; break;
            case F::Way::backward: way = -forward; break;
            case F::Way::heldOrForward: way = HeldDirectionOr(forward); break;
            case F::Way::heldOrBackward: way = HeldDirectionOr(-forward); break;
        }
        Push({force * way, 0});
    }
    if (form.multiplied && playerDamageMultiplier) playerDamageMultiplier->HandleAttackWithMultiplier(ballCount);
    if (form.closesParry && data) data->CloseParryWindow();
}

// --- reactions to Data ---

void Character::PerfectDodge() {
    if (playerAudio) playerAudio->PlayPerfectDodgeAudio();
    StopBody();
    Push({HeldDirectionOr(static_cast<float>(-faceDir)) * perfectDodgeForce, 0});
    isPerfectDodge = true;
}

void Character::GetHurt(engine::Transform* attacker) {
    if (playerAudio) playerAudio->PlayHurtAudio();
    isHurt = true;
    // A heavy attack goes on through the hit: no push, and the camera stays where it is.
    if (isHeavyAttack) return;
    if (!(enemy && enemy->isHeavyAttack)) CameraZoomOut();
    StopBody();
    const float dx = attacker ? transform().position().x - attacker->position().x : 0.0f;
    const float direction = std::fabs(dx) > 1e-5f ? (dx > 0 ? 1.0f : -1.0f) : 0.0f;
    if (data) data->globelParryCounter = 0;
    Push({direction * hurtForce, 0});
}

void Character::BeKnockOut() {
    isHurt = true;
    if (playerAnimation) playerAnimation->PlayerHurt();
    StopBody();
    Push({hurtForce * static_cast<float>(-faceDir), 0});
    if (data) data->globelParryCounter = 0;
}

void Character::PlayerDead() {
    if (!isDead) {
        if (playerAudio) playerAudio->PlayDieAudio();
        if (playerAnimation) playerAnimation->PlayerDie();
        // Keys go dead with the player; the pause key lives in the screen's own collection.
        if (inputControl) inputControl->PlayerInput.Disable();
        isDead = true;
    }
    // Every death call, also a repeated one (a hit, then the arena edge), keeps the hit boxes off.
    std::vector<engine::Collider2D*> colliders;
    for (const auto& child : gameObject().children()) {
        colliders.clear();
        child->GetComponents(colliders);
        for (engine::Collider2D* c : colliders) c->SetEnabled(false);
    }
}

// --- helpers ---

void Character::ReportActionOver() { reading.Invoke(kActionOver, kActionOverCount); }

float Character::HeldDirectionOr(float fallback) const { return inputDirection.x != 0 ? inputDirection.x : fallback; }

void Character::SetHurtBoxEnabled(bool enabled) {
    if (boxColl) boxColl->SetEnabled(enabled);
}

RIPOSTE_REFLECT(Character, t) {
    t.Base<Fighter>();
    t.Field("inputDirection", &Character::inputDirection);
    t.Field("mobileDirection", &Character::mobileDirection);
    t.Field("playerAnimation", &Character::playerAnimation);
    t.Field("enemy", &Character::enemy);
    t.Field("perfectDodgeForce", &Character::perfectDodgeForce, engine::reflect::InRange(0.0, 100000.0));
    t.Field("skillBall", &Character::skillBall);
    t.Field("reading", &Character::reading);
    t.Operation("Move_Right", &Character::Move_Right);
    t.Operation("Move_Left", &Character::Move_Left);
    t.Operation("Run_Right", &Character::Run_Right);
    t.Operation("Run_Left", &Character::Run_Left);
    t.Operation("CancelMove", &Character::CancelMove);
    t.Operation("Jump", &Character::Jump);
    t.Operation("Evade", &Character::Evade);
    t.Operation("Appel", &Character::Appel);
    t.Operation("One_Mobile", &Character::One_Mobile);
    t.Operation("Two_Mobile", &Character::Two_Mobile);
    t.Operation("Three_Mobile", &Character::Three_Mobile);
    t.Operation("Four_Mobile", &Character::Four_Mobile);
    t.Operation("Five_Mobile", &Character::Five_Mobile);
    t.Operation("Six_Mobile", &Character::Six_Mobile);
    t.Operation("Seven_Mobile", &Character::Seven_Mobile);
    t.Operation("Eight_Mobile", &Character::Eight_Mobile);
    t.Operation("Nine_Mobile", &Character::Nine_Mobile);
    t.Operation("Ten_Mobile", &Character::Ten_Mobile);
    t.Operation("FlowerFront_Mobile", &Character::FlowerFront_Mobile);
    t.Operation("AttackManager", &Character::AttackManager);
    t.Operation("GetHurt", &Character::GetHurt);
    t.Operation("BeKnockOut", &Character::BeKnockOut);
    t.Operation("PerfectDodge", &Character::PerfectDodge);
    t.Operation("PlayerDead", &Character::PlayerDead);
    t.Operation("Move", &Character::Move);
    t.Operation("Run", &Character::Run);
}

}  // namespace game
