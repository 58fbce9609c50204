#pragma once
// SpellFinish: on the freeze and stone-form states and on every state that follows a move that
// switched the hurt box off (the backward dash, the disabling guard counters). It alone switches
// the hurt box on again.
#include "engine/animation/StateMachineBehaviour.hpp"

namespace game {

class SpellFinish : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace game
