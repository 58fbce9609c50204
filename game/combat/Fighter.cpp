/*
 * Holds the acts that both controllers share and a trace of their action flags. The acts pass
 * straight to the body, the hurt box, the ground probe or the camera event, and those needing a
 * component do nothing, or answer false, when it is null. LateUpdate only observes: it gathers the
 * fighter's own flags and those of its Data and writes a record when the set differs from the last
 * one written.
 */
#include "game/combat/Fighter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/PhysicsCheck.hpp"


namespace game {

void Fighter::LateUpdate() {
    if (!engine::Trace::enabled()) return;
    // Without a Data these three read as false, so a fighter lacking one can still be traced.
    const bool invulnerable = data && data->invulnerable, parry = data && data->isParry, frozen = data && data->isFrozen;
    const bool dodge = PerfectDodging();
    auto bit = [](bool flag, unsigned at) { return flag ? 1u << at : 0u; };
    // One bit per flag lets a single comparison spot a change: attacking while invulnerable gives
    // 1 + 4 = 5. A new flag needs an unused bit here and its own entry in the record below.
    const unsigned bits = bit(isAttack, 0) | bit(isHeavyAttack, 1) | bit(invulnerable, 2) | bit(parry, 3) | bit(dodge, 4) |
                          bit(frozen, 5) | bit(isEvade, 6) | bit(isSpell, 7) | bit(isHurt, 8);
    // The initial value has all bits set, which nine flags cannot produce, so the first traced
    // frame writes a record even with every flag off.
    if (bits == tracedFlags_) return;
    tracedFlags_ = bits;
    RIPOSTE_TRACE("flags", "object", gameObject().name, "attack", isAttack, "heavy", isHeavyAttack, "invulnerable", invulnerable,
                  "parry", parry, "perfectDodge", dodge, "frozen", frozen, "evade", isEvade, "spell", isSpell, "hurt", isHurt);
}

RIPOSTE_REFLECT(Fighter, t) {
    t.Field("rb", &Fighter::rb);
    t.Field("data", &Fighter::data);
    t.Field("physicsCheck", &Fighter::physicsCheck);
    t.Field("boxColl", &Fighter::boxColl);
    t.Field("target", &Fighter::target);
    t.Field("walkSpeed", &Fighter::walkSpeed, engine::reflect::NonNegative());
    t.Field("runSpeed", &Fighter::runSpeed, engine::reflect::NonNegative());
    t.Field("currentSpeed", &Fighter::currentSpeed, engine::reflect::NonNegative());
    t.Field("faceDir", &Fighter::faceDir, engine::reflect::Between(-1, 1));
    t.Field("hurtForce", &Fighter::hurtForce, engine::reflect::NonNegative());
    t.Field("evadeForce", &Fighter::evadeForce, engine::reflect::NonNegative());
    t.Field("appelForce", &Fighter::appelForce, engine::reflect::NonNegative());
    t.Field("jumpForce", &Fighter::jumpForce, engine::reflect::NonNegative());
    t.Field("isHurt", &Fighter::isHurt);
    t.Field("isDead", &Fighter::isDead);
    t.Field("isAttack", &Fighter::isAttack);
    t.Field("isHeavyAttack", &Fighter::isHeavyAttack);
    t.Field("isEvade", &Fighter::isEvade);
    t.Field("isSpell", &Fighter::isSpell);
    t.Field("cameraSizeChange", &Fighter::cameraSizeChange);
    t.Operation("CameraZoomIn", &Fighter::CameraZoomIn);
    t.Operation("CameraZoomOut", &Fighter::CameraZoomOut);
    t.Operation("DestroyAfterAnimation", &Fighter::DestroyAfterAnimation);
}

void Fighter::CameraZoomIn() { cameraSizeChange.Invoke(1); }

void Fighter::CameraZoomOut() { cameraSizeChange.Invoke(2); }

void Fighter::DestroyAfterAnimation() { world().Destroy(gameObject()); }

void Fighter::StopBody() {
    if (rb) rb->SetVelocity({});
}

void Fighter::Push(engine::Vec2 impulse) {
    if (rb) rb->AddForce(impulse, engine::ForceMode2D::Impulse);
}

bool Fighter::OnGround() const { return physicsCheck && physicsCheck->isGround; }

void Fighter::SetHurtBoxOffset(engine::Vec2 offset) {
    if (boxColl) boxColl->offset = offset;
}

}  // namespace game
