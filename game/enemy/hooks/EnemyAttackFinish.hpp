#pragma once
// EnemyAttackFinish: on the boss's attack animation states. Entering one marks an attack as
// playing; leaving it ends the attack (heavy or not) and puts the hurt box back.
#include "engine/animation/StateMachineBehaviour.hpp"

namespace game {

class Enemy;

class EnemyAttackFinish : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    /// The boss's controller, found on the animator's object on entering.
    Enemy* _enemy = nullptr;
};

}  // namespace game
