#pragma once
// DodgeFinish: on the "perfect-dodge" state. The player is untouchable for the whole state; from
// 80 % on the dodge's slide stops and the body is held still; leaving the state ends the perfect
// dodge, so a stand or jab chosen before that takes its instant form.
#include "engine/animation/StateMachineBehaviour.hpp"

namespace game {

class Character;
class Data;

class DodgeFinish : public engine::StateMachineBehaviour {
public:
    /// Both cached on entering the state.
    Data* _data = nullptr;
    Character* _character = nullptr;

    /// Share of the state after which the body is held still.
    static constexpr float kStop = 0.8f;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace game
