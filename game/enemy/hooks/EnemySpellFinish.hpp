#pragma once
// EnemySpellFinish: on the boss's stone-form state. Leaving it ends the spell and switches the
// hurt box back on.
#include "engine/animation/StateMachineBehaviour.hpp"

namespace game {

class Enemy;

class EnemySpellFinish : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    /// The boss's controller, found on the animator's object on entering.
    Enemy* _enemy = nullptr;
};

}  // namespace game
