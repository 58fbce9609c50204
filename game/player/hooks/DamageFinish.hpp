#pragma once
// DamageFinish: on the hurt states. Leaving one frees the player: no longer hurt, not attacking.
#include "engine/animation/StateMachineBehaviour.hpp"

namespace game {

class Character;

class DamageFinish : public engine::StateMachineBehaviour {
public:
    /// Cached on entering the state.
    Character* _character = nullptr;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace game
