#pragma once
// HurtAnimation: on the hurt states; leaving one ends the hurt reaction.
#include "engine/animation/StateMachineBehaviour.hpp"

namespace game {

class HurtAnimation : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace game
