#pragma once
// Enemy: the boss's controller. It holds the boss's tuning values and action flags, runs one of
// its nine states at a time (the logic step once per frame, the physics step once per physics
// step) and is the boss's side of combat: it reacts to the damage, knock-out and death that the
// boss's Data reports, to the player's death and to notices of the player's attacks, and raises
// the boss's outgoing events (multi-attack light, camera zoom, strong camera shake).
//
// The controller makes no states of its own: a boss class (WuKong2) makes all nine in its
// creation step, which runs this class's first.
//
// Action flags: states set isAttack / isHeavyAttack / isEvade / isSpell when a move starts; the
// boss's animation-state hooks and the animation event AttackFinish clear them when the move's
// animation ends. No flag is timed out here.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ProjectSettings.hpp"
#include "game/combat/Fighter.hpp"
#include "game/enemy/BaseState.hpp"
#include "game/enemy/NPCstate.hpp"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {
class Animator;
class BoxCollider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class EnemyAudio;
class VoidEvent;

/// A state object owned by the controller. A copy (an object made from a template) starts
/// without one: the boss class makes its own states at creation.
class OwnedState {
public:
    OwnedState() = default;
    OwnedState(const OwnedState&) {}
    OwnedState& operator=(const OwnedState&) { return *this; }
    OwnedState& operator=(std::unique_ptr<BaseState> s) {
        state_ = std::move(s);
        return *this;
    }
    BaseState* get() const { return state_.get(); }

private:
    std::unique_ptr<BaseState> state_;
};

class Enemy : public Fighter {
    RIPOSTE_COMPONENT(Enemy)
public:
    // Found on the boss's own object at creation, with the fighter's body, data, probe and hurt
    // box (the hurt box on the root; attack moves raise its offset, hooks put it back).
    engine::Animator* anim = nullptr;
    EnemyAudio* enemyAudio = nullptr;

    // Set in the scene.
    // `target` is the player's object; the states set `currentSpeed` on entry, and `faceDir`
    // follows the x scale each frame. The boss never jumps: `jumpForce` is kept for the template.
    /// The player's controller; while empty the player never counts as in a heavy attack.
    engine::Ref<Fighter> player;
    /// Scene value kept for the template; nothing reads it.
    int combo = 0;

    /// The current walk or run goes toward the target.
    bool front = false;
    /// The current walk goes away from the target.
    bool back = false;
    // isHurt (staggered) clears 0.6 s of game time after each OnHurt routine starts; isDead: the
    // boss is dead, or the player is (no more turning, walking or combos); isSpell: the stone form.
    /// Copy of data.isFrozen, refreshed each frame.
    bool isFrozen = false;
    /// The player is attacking; only ever cleared by the game (its start value is scene data).
    bool isPlayerAttack = false;
    /// The boss takes no decisions of its own (the training driver sets it every frame).
    bool trainingMode = false;

    // A sensing box described in the scene; sensing is the ray of FoundPlayer, so nothing reads these.
    engine::Vec2 centerOffset;
    engine::Vec2 checkSize;
    float checkDistance = 0.0f;
    engine::LayerMask attackLayer;

    /// (move code, ballCount) for the boss's strike light, in the player's move codes: (kActionOver,
    /// 5) when hurt or knocked out, like a four-ball slash (1, 4) when an attack starts, like a
    /// one-ball slash guard (6, 1) when a guard move starts.
    engine::Event<int, int> multiAttackEffect;
    /// The camera-shake channel; its heavy list hears the boss being hurt by a heavy attack.
    VoidEvent* cameraShakeEvent = nullptr;

    // --- tuning (content/templates/boss.json sets every value; these are the same) ---
    /// Seconds of game time between two decisions while standing, walking and running.
    float idleDecisionInterval = 0.6f;
    float moveDecisionInterval = 0.3f;
    float runDecisionInterval = 0.3f;
    /// The distance bands of the decisions, world units. Standing: from runDistance the boss runs,
    /// from walkDistance it walks, closer it starts a combo. Walking: up to closeDistance it backs
    /// off, up to walkDistance it stands, up to runDistance it walks on, beyond it runs. Running:
    /// up to runDistance it walks.
    float closeDistance = 50.0f;
    float walkDistance = 80.0f;
    float runDistance = 100.0f;
    /// Game seconds a stagger lasts after each OnHurt routine starts.
    float hurtSeconds = 0.6f;
    /// Real seconds the player counts as attacking after a notice: many balls, one ball.
    float longPlayerAttackSeconds = 1.2f;
    float shortPlayerAttackSeconds = 0.2f;
    /// Real seconds after a single "slash" or "stand" attack starts, and after a guard move's
    /// "slashGuard2" starts, until the hurt box is raised.
    float attackRaiseHurtBoxSeconds = 0.3f;
    float guardRaiseHurtBoxSeconds = 0.1f;

    Enemy() { faceDir = 0; }

    // --- operations of the state machine ---
    /// Exit of the current state, then entry of `state`'s object; also for the current state.
    void SwitchState(NPCstate state);
    /// The sensing ray toward world −x (whatever the facing) hits any collider.
    bool FoundPlayer() const;
    /// Turns toward `t` (not while hurt or dead; equal x keeps the facing).
    void FilpTo(const engine::Transform* t);
    /// The state running now (null before the first enable).
    BaseState* CurrentState() const { return currentState; }
    /// The state object of `state` (null before the boss class made its states).
    BaseState* StateOf(NPCstate state) const;
    /// Which of the nine states runs now (idle before the first enable).
    NPCstate CurrentStateId() const;

    // --- reactions wired in the scene ---
    /// The boss's Data took damage from the hit box `attackTrans`.
    void OnTakeDamage(engine::Transform* attackTrans);
    /// A knock-out, or the end of a freeze; staggers unless a heavy move plays.
    void BeKnockOut();
    /// The player started a move (`index`, `ballCount`), or ended one (index kActionOver).
    void IsPlayerAttack(int index, int ballCount);
    /// The boss died: its state's exit, the "death" animation, out of the physics world.
    void OnDie();
    /// The player died: the boss stops turning, moving and starting combos.
    void PlayerDie();
    /// Animation event of attack clips: the attack flag clears.
    void AttackFinish();

    // --- pieces the states share ---
    /// The strike-light notices on `multiAttackEffect`: an attack starts, a guard move starts.
    void AnnounceAttack();
    void AnnounceGuard();
    /// The animator's bool "isGround" from the ground probe.
    void SetGroundParameter();
    /// Walk toward the target: "walkFront" on, the other three off, front set.
    void WalkFront();
    /// Walk away from the target: "walkBack" on, the other three off, back set.
    void WalkBack();
    /// The four walk and run bools off.
    void ClearWalkParameters();
    /// After a decision: face away from a wall the probe touches (the left one first).
    void WallCheck();
    /// World units from the boss to the target in the plane; the target must be set.
    float DistanceToTarget() const;
    /// Unit vector from the boss to the target (zero when they stand on one point or no target).
    engine::Vec2 DirectionToTarget() const;
    /// The target's transform, or null.
    const engine::Transform* TargetTransform() const;
    /// Sets the body's horizontal velocity, keeping the vertical one.
    void SetHorizontalVelocity(float vx);
    /// Animator parameters by name (nothing without an animator).
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    /// The triggers of the basic attacks and evades, reset before a guard move or a stagger.
    void ResetMoveTriggers();
    /// Starts a routine that raises the hurt box after `realSeconds` of real time; it runs to its
    /// end even when the state that started it is left.
    void RaiseHurtBoxAfter(float realSeconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    // Made by the boss class at creation.
    OwnedState moveState;
    OwnedState comboState;
    OwnedState attackState;
    OwnedState evadeState;
    OwnedState runState;
    OwnedState hurtState;
    OwnedState idleState;
    OwnedState parryState;
    OwnedState spellState;

private:
    /// Clears isHurt hurtSeconds of game time after it starts.
    engine::Routine OnHurt();
    /// Clears isPlayerAttack after `realSeconds` of real time.
    engine::Routine WaitPlayerAttack(float realSeconds);
    engine::Routine WaitChangeColl(float realSeconds);
    /// Resets the animator and makes the hurt state current.
    void Stagger();
    bool PlayerInHeavyAttack() const;

    /// The last hit box that damaged the boss.
    engine::Transform* attacker = nullptr;
    BaseState* currentState = nullptr;
};

}  // namespace game
