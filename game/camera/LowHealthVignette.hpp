#pragma once
// LowHealthVignette: the state of the darkened screen edge that marks two moments of a battle —
// the player's health falling below a fifth (a square-edged vignette that stays for the rest of
// the fight) and the victory (a rounded one that fades after five seconds of real time).
// It only keeps `intensity` and `rounded`; VignetteOverlay draws them.
#include "engine/core/Component.hpp"
#include "game/channels/DataEvent.hpp"

namespace game {


class LowHealthVignette : public engine::Component {
    RIPOSTE_COMPONENT(LowHealthVignette)
public:
    /// The low-health vignette: strength, and the part of the maximum health (a fifth) below
    /// which it shows.
    static constexpr float kLowHealthIntensity = 0.3f;
    static constexpr float kLowHealthDivisor = 5.0f;
    /// The victory vignette: strength, real seconds it holds, game seconds it fades over.
    static constexpr float kVictoryIntensity = 0.35f;
    static constexpr float kVictoryHold = 5.0f;
    static constexpr float kVictoryFade = 0.5f;

    /// The vignette's strength; 0: none.
    float intensity = 0.0f;
    /// The vignette is round (victory) rather than square-edged.
    bool rounded = false;
    /// The health channel.
    DataEvent* dataEvent = nullptr;

    /// Health channel handler: the player's health below a fifth turns the vignette on.
    void LowHealthCameraEffect(HealthChange change);
    /// The battle is won: a rounded vignette that fades after a while.
    void BattleWinEffect();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FadeVignette(float duration, float startIntensity);

    engine::RoutineHandle fadeRoutine_;
};

}  // namespace game
