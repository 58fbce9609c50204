#pragma once
// EnemyParryFinish: on the boss's guard-move states. Entering one marks a move as playing;
// leaving it ends the move and the stagger, and switches the hurt box back on.
#include "engine/animation/StateMachineBehaviour.hpp"

namespace game {

class Data;
class Enemy;

class EnemyParryFinish : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    /// The boss's controller and Data, found on the animator's object on entering.
    Enemy* _enemy = nullptr;
    Data* _data = nullptr;
};

}  // namespace game
