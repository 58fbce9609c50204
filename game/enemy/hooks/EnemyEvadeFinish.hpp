#pragma once
// EnemyEvadeFinish: on the boss's evade and dash states. Entering one ends a stagger; leaving it
// ends the evade and puts the hurt box back.
#include "engine/animation/StateMachineBehaviour.hpp"

namespace game {

class Enemy;

class EnemyEvadeFinish : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    /// The boss's controller, found on the animator's object on entering.
    Enemy* _enemy = nullptr;
};

}  // namespace game
