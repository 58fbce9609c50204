#pragma once
// Data: the health and combat state that both fighters carry on their root object. It decides
// whether a hit does damage (invulnerability, the protected start of a parry window, the freeze,
// death), runs the two slow-motion episodes (after a parry and after a knock-out) and announces
// every change through its events, which the scene wires to the controllers, health bars, camera,
// effects and sounds.
//
// Every timer here runs on real time, so slow motion does not stretch the fighter's windows.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/channels/DataEvent.hpp"

namespace engine {
class Animator;
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Attack;
class FighterFade;
class VoidEvent;

class Data : public engine::Component {
    RIPOSTE_COMPONENT(Data)
public:
    /// The new-game channel; every enabled fighter restores its health when it is raised.
    VoidEvent* newGameEvent = nullptr;
    /// Health at the start of every game.
    float maxHealth = 0.0f;
    /// 0 … maxHealth; never below 0.
    float currentHealth = 0.0f;
    /// Length of an invulnerability period, real seconds.
    float invulnerableDuration = 0.0f;
    /// Real seconds left of the current invulnerability period.
    float invulnerableCounter = 0.0f;
    /// Hits are ignored while set.
    bool invulnerable = false;
    /// Length of a freeze, real seconds.
    float frozeDuration = 0.0f;
    /// Real seconds left of the current freeze.
    float frozeCounter = 0.0f;
    bool isFrozen = false;
    /// The parry window is open (guard counters are possible).
    bool isParry = false;
    /// Real seconds left of the parry window.
    float globelParryCounter = 0.0f;
    /// Length of a parry window, real seconds; hits are ignored while more than 4.5 s of it are left.
    float globelParryTime = 0.0f;
    /// Training: a blow that would kill fills the health up again instead (the blow still lands,
    /// with its reaction and invulnerability); the outside zone still kills.
    bool infiniteHealth = false;
    /// Found on the same object at creation; may be null.
    engine::Animator* anim = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    FighterFade* alphaController = nullptr;

    /// Health changed or was reset.
    engine::Event<HealthChange> OnHealthChange;
    /// A knock-out, or the end of a freeze.
    engine::Event<> OnKnockOut;
    /// The fighter was frozen; argument: its own transform.
    engine::Event<engine::Transform*> OnFrozen;
    /// A freeze ended.
    engine::Event<> BreakFrozen;
    /// The parry state was announced; argument: the window flag.
    engine::Event<bool> OnParry;
    /// This fighter parried a hit (Parry went through; OnParry also announces the window later).
    engine::Event<> onParried;
    /// A perfect dodge happened; argument: the fighter's own transform.
    engine::Event<engine::Transform*> OnPerfectDodge;
    /// Damage was taken; argument: the transform of the hitting hit box.
    engine::Event<engine::Transform*> OnTakeDamage;
    /// A blow did damage, the killing one included: the hit box and the health it took. For the
    /// look and feel of a hit (flash, sparks, hit-stop), heard in code; the rules' reactions
    /// stay on the events above.
    engine::Event<const Attack&, int> OnHitLanded;
    /// The fighter died (raised again by every later hit that lands, and every step outside the arena).
    engine::Event<> OnDie;

    // Tuning of the rules (the fighters' templates set them; these are the same values).
    /// Hits are ignored while at least this many real seconds of a parry window are left.
    float parryGuardSeconds = 4.5f;
    /// A hit of at least this damage breaks a freeze.
    int freezeBreakingDamage = 20;
    /// Push of a knock-out, along −facing (mass · units / s).
    float knockOutImpulse = 15.0f;
    /// Slow motion's time scale; the physics step shrinks with it, so the motion stays smooth.
    float slowTimeScale = 0.1f;
    /// Length of the parry and knock-out slow motions, real seconds.
    float parrySlowSeconds = 0.3f;
    float knockOutSlowSeconds = 0.5f;

    /// The hurt box's resting offset, restored after the raised hurt box of an attack move.
    static constexpr engine::Vec2 kRestingHurtBoxOffset{-1.0f, 0.0f};

    /// This fighter's object and health, as the health channel carries them.
    HealthChange Health() const { return {&gameObject(), currentHealth, maxHealth}; }

    /// A hit box touched this fighter: applies the rules and raises the events.
    void TakeDamage(Attack& attacker);
    /// This fighter parried a hit: invulnerability, fade, slow motion and the parry window.
    void Parry();
    /// Hit by the freezing spell: the pose holds for frozeDuration real seconds.
    void Frozen();
    /// The fighter struck a stone form: pushed back, invulnerable, with slow motion.
    void KnockOut();
    /// Plays "perfect-dodge" from its start and raises OnPerfectDodge.
    void PerfectDodge();
    /// End of the parry slow motion: normal speed (see SpeedUp), and the window flag announced again.
    void ParryFinish();
    /// Animation event of the attack clips: the hurt box back to its resting offset.
    void BackToNormal();
    /// Full health for a new game; a running freeze or invulnerability is left alone.
    void NewGame();
    /// Invulnerable for a whole period from now, restarting a running one (an evade, the stone form).
    void RestartInvulnerability();
    /// Closes the parry window: flag off, announced, counter 0 (guard counters spend it).
    void CloseParryWindow();
    /// A clean slate (the training room's reset): full health, no freeze, invulnerability or parry
    /// window. The freeze ends without the knock-out that its natural end brings; the health and
    /// the parry flag are announced.
    void Restore();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void TriggerInvulnerable();
    void TriggerParryTime();
    /// The freeze ends: normal animator speed and no counter left.
    void Thaw();
    /// Every physics step in the zone beyond the arena edge kills the fighter.
    void CheckOutside(engine::Collider2D& other);
    void SetAnimatorSpeed(float speed);
    /// Starts slow motion: the time scale and the physics step that goes with it.
    void SlowDown();
    /// Ends slow motion: the default physics step, and full speed unless the game was paused
    /// meanwhile (time scale 0: the pause panel, its guide or settings), which gives it back as
    /// the panel closes.
    void SpeedUp();
    engine::Routine KnockTimeScaleChange();
    engine::Routine ParryTimeChange();
};

}  // namespace game
