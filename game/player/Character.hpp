#pragma once
// Character: the player's swordsman, on the root object tagged "Player" beside its Data, body,
// animator with PlayerAnimation, PhysicsCheck, PlayerAudio and PlayerDamageMultiplier.
//
// Walking, running, jumping, the evade and the backward dash "Appel" act on the body directly.
// A numbered skill key does not attack by itself: it asks the skill-ball queue (`skillBall`), and
// the queue answers through AttackManager(index, ballCount) with the move and its strength. The
// controller sets its action flags when a move starts; the animation-state hooks clear them when
// the move's state ends (no flag is timed out here).
//
// While the world stands still (time scale 0: the pause panel, its guide page or settings screen,
// the countdown) the keys and the pad start nothing: a press made then is dropped (traced
// "player.dropped"), so it acts neither behind the panel nor when the fight goes on, also when
// the key is still held then. The walking keys are noted meanwhile and count as they are held
// when time runs again. The touch areas have their own rule (TouchStatus).
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/InputAction.hpp"
#include "game/combat/Fighter.hpp"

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

class Character : public Fighter {
    RIPOSTE_COMPONENT(Character)
public:
    /// The controller's own action collection, made at creation (keyboard and gamepad).
    std::shared_ptr<PlayerInputControl> inputControl;
    /// Direction used by movement; copied from mobileDirection every frame.
    engine::Vec2 inputDirection;
    /// Set by the touch operations; x is −1, 0 or +1.
    engine::Vec2 mobileDirection;
    PlayerAnimation* playerAnimation = nullptr;
    // `target` is the boss; walking keeps the player facing it. Without it walking does nothing.
    /// The boss's controller, read for its heavy-attack flag; null counts as not in a heavy attack.
    engine::Ref<Fighter> enemy;
    /// Found on the same object at creation.
    PlayerAudio* playerAudio = nullptr;

    bool isRunning = false;
    // isDead is never cleared; a heavy attack means no hurt reaction and no push when hit.
    /// Set by a perfect dodge until its state ends: the stand and jab take their instant forms.
    bool isPerfectDodge = false;

    /// A numbered skill key: key number 1–10 and whether the parry window is open.
    engine::Event<int, bool> skillBall;
    /// The player's action for the boss to read: (move code, ball count), or (kActionOver, 4)
    /// when an action ended or was an evade.
    engine::Event<int, int> reading;
    /// Push of a perfect dodge (mass · units / s).
    float perfectDodgeForce = 30.0f;
    /// The ball count of the `reading` that tells the boss the player's action is over.
    static constexpr int kActionOverCount = 4;

    // --- touch areas (the Move and Run actions drive the same operations) ---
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

    /// Per-step movement.
    void Move();
    void Run();

    /// Raises `reading`(kActionOver, 4).
    void ReportActionOver();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    bool PerfectDodging() const override { return isPerfectDodge; }

private:
    /// Numbered skill key `number` (1–10), from the keyboard or a touch area.
    void SkillKey(int number);
    void FlowerFront();
    /// Faces the target and mirrors the object to match; false without a target.
    bool FaceTarget();
    void ApplyFacing();
    /// Evade and Appel are refused on the same conditions.
    bool CanEvade() const;
    void SetHurtBoxEnabled(bool enabled);
    /// The first form of `move` whose conditions hold, if any.
    void Perform(const MoveEntry& move, int ballCount);
    void PerformForm(const MoveForm& form, int ballCount);
    /// Held direction, or `fallback` when nothing is held.
    float HeldDirectionOr(float fallback) const;
    /// The Move and Run actions changed: walks, runs or stops as the touch areas would.
    void OnMoveKeys(const engine::InputAction::CallbackContext& context);
    void OnRunKey(const engine::InputAction::CallbackContext& context);
    void ApplyMoveKeys();
    void ApplyMoveKeysUnlessWaiting();
    /// The world stands still: the keys wait.
    static bool KeysWait();

    PlayerDamageMultiplier* playerDamageMultiplier = nullptr;
    // What the Move and Run actions hold now, and what was last sent to the touch operations.
    float moveKeysX_ = 0.0f;
    bool runKeyHeld_ = false;
    int keysDirection_ = 0;  // −1, 0, +1
    bool keysRunning_ = false;
    bool keysChangedWhileWaiting_ = false;  // the walking keys changed while the world stood still
};

}  // namespace game
