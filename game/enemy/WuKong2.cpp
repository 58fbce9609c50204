#include "game/enemy/WuKong2.hpp"

#include "engine/core/World.hpp"
#include "game/enemy/states/EnemyAttackState.hpp"
#include "game/enemy/states/EnemyComboState.hpp"
#include "game/enemy/states/EnemyEvadeState.hpp"
#include "game/enemy/states/EnemyHurtState.hpp"
#include "game/enemy/states/EnemyIdleState.hpp"
#include "game/enemy/states/EnemyMoveState.hpp"
#include "game/enemy/states/EnemyParryState.hpp"
#include "game/enemy/states/EnemyRunState.hpp"
#include "game/enemy/states/EnemySpellState.hpp"

#include "engine/reflect/Reflect.hpp"

#include <memory>

namespace game {

RIPOSTE_REFLECT(WuKong2, t) { t.Base<Enemy>(); }

void WuKong2::Awake() {
    Enemy::Awake();
    // Every state's generator comes from the world seed, so a seed replays the same fight.
    const engine::World& w = world();
    moveState = std::make_unique<EnemyMoveState>(w.MakeRandom("WuKong2.move"));
    runState = std::make_unique<EnemyRunState>(w.MakeRandom("WuKong2.run"));
    comboState = std::make_unique<EnemyComboState>(w.MakeRandom("WuKong2.combo"));
    attackState = std::make_unique<EnemyAttackState>(w.MakeRandom("WuKong2.attack"));
    evadeState = std::make_unique<EnemyEvadeState>(w.MakeRandom("WuKong2.evade"));
    idleState = std::make_unique<EnemyIdleState>(w.MakeRandom("WuKong2.idle"));
    parryState = std::make_unique<EnemyParryState>(w.MakeRandom("WuKong2.parry"));
    hurtState = std::make_unique<EnemyHurtState>();
    spellState = std::make_unique<EnemySpellState>();
    comboSet = ComboSet();
}

const std::vector<int>& WuKong2::SkillIndex(int index) const {
    switch (index) {
        case 1: return comboSet.combo1;
        case 2: return comboSet.combo2;
        case 3: return comboSet.combo3;
        case 4: return comboSet.combo4;
        case 5: return comboSet.combo5;
        case 6: return comboSet.combo6;
        case 7: return comboSet.combo7;
        case 8: return comboSet.combo8;
        case 9: return comboSet.combo9;
        case 10: return comboSet.combo10;
        case 11: return comboSet.combo11;
        case 12: return comboSet.combo12;
        default: return comboSet.combo0;
    }
}

}  // namespace game
