#pragma once
// What the idle, move and run states share: a decision taken on a timer of game time, by the
// distance to the player, and the walk that follows the player. The intervals and the distance
// bands are the controller's tuning (Enemy, set in content/templates/boss.json).
#include "engine/core/Random.hpp"
#include "game/enemy/BaseState.hpp"

namespace game {

class EnemyDecisionState : public BaseState {
public:
    /// Seconds left until the next decision; restarted on entry and after each decision.
    float decisionTimer = 0.0f;
    /// Created with the state from the world seed; no decision draws from it.
    engine::Random rand;

    void OnExit() override {}

protected:
    /// `interval`: the controller's field with this state's seconds of game time between decisions.
    EnemyDecisionState(float Enemy::*interval, engine::Random random) : rand(random), interval_(interval) {}

    /// Restarts the timer with the controller's interval for this state.
    void RestartDecisionTimer();
    /// Counts the timer down by this frame's game time; true when a decision is due (the timer
    /// then stays at or below 0 until the state restarts it).
    bool DecisionDue();
    /// The physics step of the walk and the run: the body follows the target horizontally,
    /// toward it or away from it, at the controller's current speed. A target above or below
    /// the boss slows the walk, since only the x part of the direction counts.
    void FollowTarget(bool canMove);

private:
    float Enemy::*interval_;
};

}  // namespace game
