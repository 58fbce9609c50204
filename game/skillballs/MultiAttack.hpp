#pragma once
// MultiAttack: the light that follows a strong move of the player — a strike of two to four
// skill balls, or a single-ball guard move. SetupLight takes what the queue's result event (or
// the boss's effect event) carries: the move's code and its ball count. The light holds for
// about one second of game time plus a hold of `duration` seconds of real time, then goes out.
// Nothing in the rules reads the light; MultiAttackGlow shows it.
//
// MultiAttack2 is the boss's light: the same rules on a smaller scale.
#include "engine/core/Component.hpp"

namespace game {

class MultiAttack : public engine::Component {
    RIPOSTE_COMPONENT(MultiAttack)
public:
    /// Intensities of the light by case.
    struct Levels {
        float twoBalls, threeBalls, fourBalls;
        float singleGuard;  // a guard move of one ball
    };
    static constexpr Levels kLevels{3.0f, 6.0f, 10.0f, 2.0f};
    /// Real seconds the light holds after its first phase: after a strike, after a guard move.
    static constexpr float kStrikeHold = 2.4f;
    static constexpr float kGuardHold = 1.0f;

    MultiAttack() : MultiAttack(kLevels) {}

    /// The present intensity; 0 when no strike is being shown.
    float intensity() const { return intensity_; }
    /// The hold of the last SetupLight, real seconds.
    float duration() const { return duration_; }

    /// Lights (or clears) the light for a move `index` of `ballCount` balls; stops the light's
    /// running timer first, so only the last call's timing applies.
    void SetupLight(int index, int ballCount);
    /// Puts the light out at once.
    void EndMultiAttack() { intensity_ = 0.0f; }

    void Start() override { intensity_ = 0.0f; }

protected:
    explicit MultiAttack(const Levels& levels) : levels_(levels) {}

private:
    engine::Routine WaitMultiAttackFinish();

    float duration_ = 0.0f;
    float intensity_ = 0.0f;
    Levels levels_;
};

}  // namespace game
