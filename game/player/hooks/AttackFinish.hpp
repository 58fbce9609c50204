#pragma once
// AttackFinish: on every attack and counter state. It ends the move: a plain attack ends at 95 %
// of its state or at once when the player is hurt, evades or dies; a heavy attack goes on through
// hurts and evades to 95 % (or death). Each ending frame tells the boss the action is over.
#include "engine/animation/StateMachineBehaviour.hpp"

namespace game {

class Character;

class AttackFinish : public engine::StateMachineBehaviour {
public:
    /// Cached on entering the state.
    Character* _character = nullptr;

    /// Share of the state after which the move is over.
    static constexpr float kEnd = 0.95f;
    float MoveEndTime() const override { return kEnd; }

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace game
