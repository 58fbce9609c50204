#pragma once
// ParryFinish: on the player's parry states (the flower move, whose parry box is tagged "parry").
// Without a parry the move ends at 95 % (or at once when hurt, evading or dead) and tells the boss;
// after a successful parry it frees the player from 70 % on, so the counter can follow at once.
#include "engine/animation/StateMachineBehaviour.hpp"

namespace game {

class Character;
class Data;

class ParryFinish : public engine::StateMachineBehaviour {
public:
    /// Both cached on entering the state.
    Character* _character = nullptr;
    Data* _data = nullptr;

    /// Share of the state after which the move is over.
    static constexpr float kEnd = 0.95f;
    float MoveEndTime() const override { return kEnd; }
    /// Share after which an open parry window frees the player for a counter.
    static constexpr float kCounterOpens = 0.7f;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace game
