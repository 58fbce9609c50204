/*
 * Counts down to a state's next decision and turns the direction to the target into a horizontal
 * speed, using the interval the derived state passed in.
 */
#include "game/enemy/states/EnemyDecisionState.hpp"

#include "engine/core/Time.hpp"
#include "game/enemy/Enemy.hpp"

namespace game {

void EnemyDecisionState::RestartDecisionTimer() { decisionTimer = currentEnemy->*interval_; }

bool EnemyDecisionState::DecisionDue() {
    decisionTimer -= engine::Time::deltaTime();
    return decisionTimer <= 0.0f;
}

void EnemyDecisionState::FollowTarget(bool canMove) {
    Enemy& e = *currentEnemy;
    if (!e.target) return;
    // With u = 0.8 and a speed of 50, front gives 40 and back −40; with both or neither set the
    // velocity is left alone.
    const float u = e.DirectionToTarget().x;
    if (!canMove || !e.FoundPlayer()) return;
    float vx;
    if (e.front && !e.back) vx = u * e.currentSpeed;
    else if (e.back && !e.front) vx = -u * e.currentSpeed;
    else return;
    e.SetHorizontalVelocity(vx);
}

}  // namespace game
