#pragma once
// What the idle, move and run states share: a decision taken on a timer of game time, by the
// distance to the player, and the walk that follows the player.
#include "engine/core/Random.hpp"
#include "game/enemy/BaseState.hpp"

namespace game {

class EnemyDecisionState : public BaseState {
public:
    /// Seconds of game time between two decisions.
    float decisionInterval;
    /// Seconds left until the next decision; restarted on entry and after each decision.
    float decisionTimer = 0.0f;
    /// Created with the state from the world seed; no decision draws from it.
    engine::Random rand;

    // The distance bands of the decisions, world units.
    static constexpr float kCloseDistance = 50.0f;
    static constexpr float kWalkDistance = 80.0f;
    static constexpr float kRunDistance = 100.0f;

    void OnExit() override {}

protected:
    EnemyDecisionState(float interval, engine::Random random) : decisionInterval(interval), rand(random) {}

    /// Counts the timer down by this frame's game time; true when a decision is due (the timer
    /// then stays at or below 0 until the state restarts it).
    bool DecisionDue();
    /// The physics step of the walk and the run: the body follows the target horizontally,
    /// toward it or away from it, at the controller's current speed. A target above or below
    /// the boss slows the walk, since only the x part of the direction counts.
    void FollowTarget(bool canMove);
};

}  // namespace game
