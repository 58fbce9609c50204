#pragma once
// EvadeFinish: on the evade state. The player is untouchable for the whole state, however long
// the counter the evade started has left; leaving it ends the evade and stops the slide.
#include "engine/animation/StateMachineBehaviour.hpp"

namespace game {

class Character;
class Data;

class EvadeFinish : public engine::StateMachineBehaviour {
public:
    /// Both cached on entering the state.
    Data* _data = nullptr;
    Character* _character = nullptr;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace game
