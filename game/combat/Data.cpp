/*
 * Turns blows, parries, freezes and knock-outs into a fighter's health, timers and events.
 * TakeDamage lets invulnerability or the early part of a parry window swallow a blow, then either
 * stores the reduced health or takes the death branch. Update counts the timers down and ends each
 * state whose time has run out. Parry and KnockOut also start routines that change the global time
 * scale and physics step, which SpeedUp gives back. The order of assignments and event calls
 * matters throughout, because it settles which state is already in place when an event is raised.
 */
#include "game/combat/Data.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/channels/VoidEvent.hpp"
#include "game/combat/Attack.hpp"
#include "game/combat/FighterRoles.hpp"

#include "engine/reflect/Reflect.hpp"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Time;

RIPOSTE_REFLECT(Data, t) {
    t.Field("newGameEvent", &Data::newGameEvent);
    t.Field("maxHealth", &Data::maxHealth, engine::reflect::Positive());
    t.Field("currentHealth", &Data::currentHealth, engine::reflect::NonNegative());
    t.Field("invulnerableDuration", &Data::invulnerableDuration, engine::reflect::NonNegative());
    t.Field("invulnerableCounter", &Data::invulnerableCounter, engine::reflect::NonNegative());
    t.Field("invulnerable", &Data::invulnerable);
    t.Field("frozeDuration", &Data::frozeDuration, engine::reflect::NonNegative());
    t.Field("frozeCounter", &Data::frozeCounter, engine::reflect::NonNegative());
    t.Field("isFrozen", &Data::isFrozen);
    t.Field("isParry", &Data::isParry);
    t.Field("globelParryCounter", &Data::globelParryCounter, engine::reflect::NonNegative());
    t.Field("globelParryTime", &Data::globelParryTime, engine::reflect::NonNegative());
    t.Field("parryGuardSeconds", &Data::parryGuardSeconds, engine::reflect::InRange(0.0, 60.0));
    t.Field("freezeBreakingDamage", &Data::freezeBreakingDamage, engine::reflect::InRange(0.0, 100000.0));
    t.Field("knockOutImpulse", &Data::knockOutImpulse, engine::reflect::InRange(0.0, 100000.0));
    // A time scale of 0 would stop the physics step altogether.
    t.Field("slowTimeScale", &Data::slowTimeScale, engine::reflect::InRange(0.01, 1.0));
    t.Field("parrySlowSeconds", &Data::parrySlowSeconds, engine::reflect::InRange(0.0, 10.0));
    t.Field("knockOutSlowSeconds", &Data::knockOutSlowSeconds, engine::reflect::InRange(0.0, 10.0));
    t.Field("OnHealthChange", &Data::OnHealthChange);
    t.Field("OnKnockOut", &Data::OnKnockOut);
    t.Field("OnFrozen", &Data::OnFrozen);
    t.Field("BreakFrozen", &Data::BreakFrozen);
    t.Field("OnParry", &Data::OnParry);
    t.Field("OnPerfectDodge", &Data::OnPerfectDodge);
    t.Field("OnTakeDamage", &Data::OnTakeDamage);
    t.Field("OnDie", &Data::OnDie);
    t.Operation("TakeDamage", &Data::TakeDamage);
    t.Operation("Parry", &Data::Parry);
    t.Operation("Frozen", &Data::Frozen);
    t.Operation("KnockOut", &Data::KnockOut);
    t.Operation("PerfectDodge", &Data::PerfectDodge);
    t.Operation("ParryFinish", &Data::ParryFinish);
    t.Operation("BackToNormal", &Data::BackToNormal);
    t.Operation("NewGame", &Data::NewGame);
}

void Data::Awake() {
    anim = gameObject().GetComponent<engine::Animator>();
    rb = gameObject().GetComponent<engine::Rigidbody2D>();
    // Null both when no such component exists and when it does not play the fade role, so Parry
    // checks it before use.
    alphaController = FindOn<FighterFade>(gameObject(), "AlphaController");
}

void Data::OnEnable() {
    if (newGameEvent) newGameEvent->OnEventRaised.Add(this, &Data::NewGame);
}

void Data::OnDisable() {
    // Must undo exactly what OnEnable added, so newGameEvent has to stay the same channel while
    // the fighter is enabled.
    if (newGameEvent) newGameEvent->OnEventRaised.Remove(this, &Data::NewGame);
}

void Data::TakeDamage(Attack& attacker) {
    // With a guard of 4.5 and a window of 5, blows bounce off for the first 0.5 real seconds after
    // a parry. After that the window is still open but no longer protects.
    if (invulnerable || globelParryCounter >= parryGuardSeconds) {
        if (engine::Trace::enabled()) attacker.TraceHit(gameObject(), "ignored", 0, currentHealth);
        return;
    }
    // Health is fractional and damage is whole, so the remainder is rounded up: 20 damage on 7.5
    // health counts as 8 dealt, not 20.
    const int dealt = std::min(attacker.Damage, static_cast<int>(std::ceil(currentHealth)));

    float newHealth = currentHealth - static_cast<float>(attacker.Damage);
    // Refilling before the branch below sends a would-be killing blow down the survivor's path, so
    // OnDie is not raised here.
    if (newHealth <= 0.0f && infiniteHealth) newHealth = maxHealth;
    if (engine::Trace::enabled()) attacker.TraceHit(gameObject(), "damage", dealt, std::max(0.0f, newHealth));
    if (newHealth > 0.0f) {
        // A weaker blow still costs health but leaves the freeze running. A strong one raises
        // BreakFrozen alone, without the OnKnockOut that follows when a freeze runs out in Update.
        if (attacker.Damage >= freezeBreakingDamage && isFrozen) {
            Thaw();
            BreakFrozen.Invoke();
        }
        currentHealth = newHealth;
        CloseParryWindow();
        TriggerInvulnerable();
        OnTakeDamage.Invoke(&attacker.transform());
    } else {
        // Death: no invulnerability, no damage reaction, the parry window as it was.
        Thaw();
        currentHealth = 0.0f;
        RIPOSTE_TRACE("death", "object", gameObject().name);
        OnDie.Invoke();
    }
    // Raised for survivors and for the killing blow alike, once currentHealth holds its new value.
    // Swallowed blows returned earlier and raise neither this nor OnHealthChange.
    OnHitLanded.Invoke(attacker, dealt);
    OnHealthChange.Invoke(Health());
}

void Data::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (invulnerable) {
        invulnerableCounter -= dt;
        if (invulnerableCounter <= 0.0f) invulnerable = false;
    }
    if (isFrozen) {
        // Repeated each frame of the freeze, so a push received meanwhile does not carry the
        // fighter away.
        if (rb) rb->SetVelocity({});
        frozeCounter -= dt;
        // A frozen fighter cannot use a parry window. The counter goes to 0 as well: left at a
        // value above the protected 4.5 s it would make every later hit bounce off for good.
        CloseParryWindow();
        if (frozeCounter <= 0.0f) {
            // The flag, the animator speed and the body are put back before the two events, so
            // both are raised on a fighter that is no longer frozen.
            isFrozen = false;
            SetAnimatorSpeed(1.0f);
            if (rb) rb->SetKinematic(false);
            BreakFrozen.Invoke();
            OnKnockOut.Invoke();
        }
    }
    if (isParry) {
        globelParryCounter -= dt;
        if (globelParryCounter <= 0.0f) CloseParryWindow();
    }
}

void Data::Parry() {
    if (isFrozen) return;
    onParried.Invoke();
    TriggerInvulnerable();
    if (alphaController) alphaController->StartFade();
    // This call has not opened the window yet, so outside a running window the announcement says
    // false, and TriggerParryTime below follows it with true.
    OnParry.Invoke(isParry);
    StartRoutine(ParryTimeChange());
    TriggerParryTime();
}

void Data::Frozen() {
    // A second freeze during a running one is dropped and does not refill the counter.
    if (invulnerable || isFrozen) return;
    RIPOSTE_TRACE("freeze", "object", gameObject().name);
    // Raised while isFrozen is still false and the animator still runs at its old speed.
    OnFrozen.Invoke(&transform());
    isFrozen = true;
    frozeCounter = frozeDuration;
    engine::Log::Info("冻结 事件 发送", &gameObject());
    SetAnimatorSpeed(0.0f);
}

void Data::KnockOut() {
    RIPOSTE_TRACE("knock_out", "object", gameObject().name);
    if (rb) {
        // Clearing the velocity first makes the push the same whether the fighter was charging or
        // standing.
        rb->SetVelocity({});
        // Pushed away from where the fighter faces; a zero scale gives no direction at all.
        const float facing = transform().localScale.x;
        if (std::fabs(facing) > 1e-5f) {
            // Only the sign of the scale counts: with the default impulse a scale of 1 gives -15
            // along x, and a scale of -1 gives +15.
            const float push = facing > 0.0f ? -knockOutImpulse : knockOutImpulse;
            rb->AddForce({push, 0.0f}, engine::ForceMode2D::Impulse);
        }
    }
    TriggerInvulnerable();
    // OnKnockOut is not raised here but at the end of this routine, once the slow motion is over.
    StartRoutine(KnockTimeScaleChange());
}

void Data::PerfectDodge() {
    RIPOSTE_TRACE("perfect_dodge", "object", gameObject().name);
    engine::Log::Info("完美闪避", &gameObject());
    if (anim) anim->Play("perfect-dodge", 0, 0.0f);
    OnPerfectDodge.Invoke(&transform());
}

void Data::ParryFinish() {
    SpeedUp();
    // Sends the flag as it stands now, which is false if a blow or a freeze closed the window
    // during the slow motion.
    OnParry.Invoke(isParry);
}

void Data::BackToNormal() {
    const char* controller = gameObject().CompareTag("Enemy")    ? "Enemy"
                             : gameObject().CompareTag("Player") ? "Character"
                                                                 : nullptr;
    // An object with neither tag has no controller to look for, and its hurt box stays where it
    // is.
    if (!controller) return;
    if (auto* c = FindOn<FighterController>(gameObject(), controller))
        if (engine::BoxCollider2D* box = c->HurtBox()) box->offset = kRestingHurtBoxOffset;
}

void Data::NewGame() {
    currentHealth = maxHealth;
    frozeCounter = frozeDuration;
    OnHealthChange.Invoke(Health());
}

void Data::OnTriggerEnter2D(engine::Collider2D& other) { CheckOutside(other); }

void Data::OnTriggerStay2D(engine::Collider2D& other) { CheckOutside(other); }

void Data::CheckOutside(engine::Collider2D& other) {
    // Invulnerability, the parry guard and infiniteHealth are not consulted: touching the zone
    // kills regardless.
    if (!other.gameObject().CompareTag("Outside")) return;
    OnDie.Invoke();
    currentHealth = 0.0f;
    OnHealthChange.Invoke(Health());
}

void Data::TriggerInvulnerable() {
    if (invulnerable) return;  // a running period is not extended
    invulnerable = true;
    invulnerableCounter = invulnerableDuration;
}

void Data::RestartInvulnerability() {
    invulnerable = true;
    invulnerableCounter = invulnerableDuration;
}

void Data::TriggerParryTime() {
    isParry = true;
    globelParryCounter = globelParryTime;
    OnParry.Invoke(true);
}

// Announces false even when no window was open, so OnParry listeners must accept repeats: each
// surviving blow and each frozen frame sends one.
void Data::CloseParryWindow() {
    isParry = false;
    OnParry.Invoke(false);
    globelParryCounter = 0.0f;
}

void Data::Restore() {
    Thaw();
    invulnerable = false;
    invulnerableCounter = 0.0f;
    CloseParryWindow();
    currentHealth = maxHealth;
    OnHealthChange.Invoke(Health());
}

// Raises no event, which leaves callers to decide: TakeDamage adds BreakFrozen for a strong blow,
// while death and Restore end the freeze silently. Calling it on a fighter that is not frozen just
// sets normal animator speed.
void Data::Thaw() {
    SetAnimatorSpeed(1.0f);
    isFrozen = false;
    frozeCounter = 0.0f;
}

void Data::SetAnimatorSpeed(float speed) {
    if (anim) anim->speed = speed;
}

// Both slow motions wait on real time: at a time scale of 0.1 a game-time wait would last ten
// times as long.
void Data::SlowDown() {
    Time::SetTimeScale(slowTimeScale);
    // At a scale of 0.1 the step is a tenth of the default, so physics still runs as many steps
    // per real second as at full speed.
    Time::SetFixedDeltaTime(slowTimeScale * Time::kDefaultFixedDeltaTime);
}

// A pause opened during the slow motion keeps the game still past the slow motion's end (it waits
// on real time, which runs behind the panel too).
void Data::SpeedUp() {
    if (Time::timeScale() != 0.0f) Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(Time::kDefaultFixedDeltaTime);
}

engine::Routine Data::ParryTimeChange() {
    SlowDown();
    co_await engine::WaitRealtime(parrySlowSeconds);
    ParryFinish();
}

engine::Routine Data::KnockTimeScaleChange() {
    SlowDown();
    co_await engine::WaitRealtime(knockOutSlowSeconds);
    // The speed goes back before OnKnockOut, so the event is not raised in slow motion.
    SpeedUp();
    OnKnockOut.Invoke();
}

}  // namespace game
