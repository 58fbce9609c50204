/*
 * Builds the boss's nine state objects and gives access to its combo list. A combo can be forced
 * from outside: PlayCombo leaves its index in nextCombo and switches to the combo state, whose
 * entry takes it, and RunningCombo reads back which one plays.
 */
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

#include <fmt/format.h>

#include <memory>

namespace game {

RIPOSTE_REFLECT(WuKong2, t) {
    t.Base<Enemy>();
    // Every combo has at least one step; the steps are checked by name as they are read.
    t.Field("combos", &WuKong2::combos, [](const std::vector<WuKong2::Combo>& combos) -> std::string {
        if (combos.empty()) return "expected at least one combo";
        // The index in the message counts from 0: an empty second combo is reported as combo 1.
        for (size_t i = 0; i < combos.size(); ++i)
            if (combos[i].empty()) return fmt::format("expected a step or more in every combo, combo {} has none", i);
        return {};
    });
}

void WuKong2::Awake() {
    Enemy::Awake();
    // Every state's generator comes from the world seed, so a seed replays the same fight.
    const engine::World& w = world();
    // Assigning frees the state held before, while the controller's currentState is a plain
    // pointer, so the states must be made before one of them runs.
    moveState = std::make_unique<EnemyMoveState>(w.MakeRandom("WuKong2.move"));
    runState = std::make_unique<EnemyRunState>(w.MakeRandom("WuKong2.run"));
    comboState = std::make_unique<EnemyComboState>(w.MakeRandom("WuKong2.combo"));
    attackState = std::make_unique<EnemyAttackState>(w.MakeRandom("WuKong2.attack"));
    evadeState = std::make_unique<EnemyEvadeState>(w.MakeRandom("WuKong2.evade"));
    idleState = std::make_unique<EnemyIdleState>(w.MakeRandom("WuKong2.idle"));
    parryState = std::make_unique<EnemyParryState>(w.MakeRandom("WuKong2.parry"));
    hurtState = std::make_unique<EnemyHurtState>();
    spellState = std::make_unique<EnemySpellState>();
}

const WuKong2::Combo& WuKong2::ComboAt(int index) const {
    static const Combo kNone;
    if (combos.empty()) return kNone;
    // With the thirteen default combos, index 13 gives the first one, { evadeFront }.
    if (index < 0 || index >= static_cast<int>(combos.size())) return combos.front();
    return combos[static_cast<size_t>(index)];
}

void WuKong2::PlayCombo(int index) {
    if (index < 0 || index >= static_cast<int>(combos.size()) || isDead) return;
    // Set before the switch, because the combo state's entry reads it during SwitchState.
    nextCombo = index;
    SwitchState(NPCstate::combo);
}

int WuKong2::RunningCombo() const {
    if (CurrentStateId() != NPCstate::combo) return -1;
    // The cast relies on Awake having put an EnemyComboState, and nothing else, in comboState.
    const auto* state = static_cast<const EnemyComboState*>(comboState.get());
    return state ? state->comboIndex : -1;
}

}  // namespace game
