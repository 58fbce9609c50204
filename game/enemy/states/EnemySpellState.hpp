#pragma once
// EnemySpellState: the stone form "solidStone". The boss is held in place every frame until the
// spell's hook clears isSpell.
#include "game/enemy/BaseState.hpp"

namespace game {

class EnemySpellState : public BaseState {
public:
    void OnEnter(Enemy& enemy) override;
    void LogicUpdate() override;
    void PhyscisUpdate() override {}
    void OnExit() override {}
};

}  // namespace game
