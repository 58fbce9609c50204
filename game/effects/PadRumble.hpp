#pragma once
// PadRumble: the gamepad answers the fight under the player's hands. On the player's root
// beside its Data: a hit taken rumbles long and heavy, a parry short and sharp. The strength is
// scaled by the screen-shake setting ("shakeStrength", 0–100 %: the same players who turn the
// shaking down turn this down), so 0 % sends nothing at all. Pads without rumble are skipped
// by the input system. Durations are real time (the pad's motors do not slow with the game).
#include "engine/core/Component.hpp"

namespace game {

class Data;

class PadRumble : public engine::Component {
    RIPOSTE_COMPONENT(PadRumble)
public:
    /// Motor strengths 0..1 at 100 % shake, and lengths in real seconds.
    float hitLow = 0.8f;
    float hitHigh = 0.5f;
    float hitSeconds = 0.25f;
    float parryLow = 0.2f;
    float parryHigh = 0.9f;
    float parrySeconds = 0.12f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Rumbles every pad that can at `low` / `high` scaled by the shake setting.
    void Rumble(float low, float high, float seconds);

private:
    void OnHit(engine::Transform* attacker);
    void OnParried();

    Data* data_ = nullptr;
};

}  // namespace game
