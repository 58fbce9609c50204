/*
 * Passes two events of the fighter's Data on to the gamepad motors. The listeners are attached
 * only while the component is enabled, and both end in Rumble, which applies the player's setting
 * and hands the result to the input system.
 */
#include "game/effects/PadRumble.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/combat/Data.hpp"
#include "game/settings/GameSettings.hpp"

namespace game {

RIPOSTE_REFLECT(PadRumble, t) {
    using engine::reflect::InRange;
    t.Field("hitLow", &PadRumble::hitLow, InRange(0.0, 1.0));
    t.Field("hitHigh", &PadRumble::hitHigh, InRange(0.0, 1.0));
    t.Field("hitSeconds", &PadRumble::hitSeconds, InRange(0.0, 5.0));
    t.Field("parryLow", &PadRumble::parryLow, InRange(0.0, 1.0));
    t.Field("parryHigh", &PadRumble::parryHigh, InRange(0.0, 1.0));
    t.Field("parrySeconds", &PadRumble::parrySeconds, InRange(0.0, 5.0));
}

void PadRumble::Awake() { data_ = gameObject().GetComponent<Data>(); }

void PadRumble::OnEnable() {
    // Without a Data beside it nothing is attached, but Rumble can still be called directly.
    if (!data_) return;
    data_->OnTakeDamage.Add(this, &PadRumble::OnHit);
    data_->onParried.Add(this, &PadRumble::OnParried);
}

void PadRumble::OnDisable() {
    if (!data_) return;
    data_->OnTakeDamage.Remove(this, &PadRumble::OnHit);
    data_->onParried.Remove(this, &PadRumble::OnParried);
}

void PadRumble::Rumble(float low, float high, float seconds) {
    const float strength = GameSettings::Of(world()).Fraction(setting_keys::kShakeStrength);
    // Leaves before the input system is asked, so a zero setting or length sends no request.
    if (strength <= 0.0f || seconds <= 0.0f) return;
    // The setting scales the strengths but not the length: at 50 % a hit of 0.8 / 0.5 becomes 0.4
    // / 0.25 for the same time.
    world().GetSubsystem<engine::InputSystem>().Rumble(low * strength, high * strength, seconds);
}

void PadRumble::OnHit(engine::Transform* /*attacker*/) { Rumble(hitLow, hitHigh, hitSeconds); }

void PadRumble::OnParried() { Rumble(parryLow, parryHigh, parrySeconds); }

}  // namespace game
