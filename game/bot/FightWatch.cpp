/*
 * Decides when a fight is over and who won. Check follows both fighters' health until one falls,
 * fixes the outcome, and from then on waits for a game-over panel or, in a scene without one, for
 * the death animation. Fill hands the result to the report.
 */
#include "game/bot/FightWatch.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/combat/Data.hpp"
#include "game/screens/GameOver.hpp"

#include <vector>

namespace game {

FightWatch::FightWatch(engine::World& world) : world_(world) {
    Find(player_, "Player");
    Find(boss_, "Enemy");
}

void FightWatch::Find(Fighter& f, const char* tag) {
    f.tag = tag;
    f.object = world_.FindWithTag(tag);
    if (!f.object) return;
    f.name = f.object->name;
    f.data = f.object->GetComponent<Data>();
    f.animator = f.object->GetComponent<engine::Animator>();
    if (f.data) {
        f.health = f.data->currentHealth;
        f.maxHealth = f.data->maxHealth;
    }
}

void FightWatch::Check() {
    if (over_ || !ok()) return;
    // Health is read up to the first fall and no further, so the report shows both fighters as
    // they were in that frame.
    if (!fallen_) {
        for (Fighter* f : {&player_, &boss_}) {
            f->health = f->data->currentHealth;
            f->maxHealth = f->data->maxHealth;
        }
        // The first to fall decides; a fall of both in one frame goes to the boss.
        if (player_.health <= 0.0f) fallen_ = &player_;
        else if (boss_.health <= 0.0f) fallen_ = &boss_;
        if (!fallen_) return;
        outcome_ = fallen_ == &player_ ? FightReport::Outcome::Boss : FightReport::Outcome::Player;
        // The comma makes the predicate answer false for each panel, so the search goes on and
        // collects them all instead of stopping at the first.
        world_.FindObjectOfType<GameOver>([&](GameOver& panel) { return panels_.push_back(&panel.gameObject()), false; });
    }
    over_ = panels_.empty() ? DeathPlayedOut(*fallen_) : PanelShown();
}

// A panel may have been destroyed since it was collected, so the world is asked before the pointer
// is used.
bool FightWatch::PanelShown() const {
    for (engine::GameObject* o : panels_)
        if (world_.Contains(o))
            if (const GameOver* panel = o->GetComponent<GameOver>(); panel && panel->shown()) return true;
    return false;
}

// Compares addresses only and never reads through f.object, which may already be gone.
bool FightWatch::StillThere(const Fighter& f) const {
    for (engine::GameObject* o : world_.FindGameObjectsWithTag(f.tag))
        if (o == f.object) return true;
    return false;
}

bool FightWatch::DeathPlayedOut(Fighter& f) {
    if (!StillThere(f)) {
        // Its death clip destroyed it; neither fighter is read again.
        player_.object = boss_.object = nullptr;
        return true;
    }
    // With no animator there is nothing to wait for.
    if (!f.animator) return true;
    const engine::AnimatorStateInfo state = f.animator->currentState();
    // A normalized time of 1 is one full pass of the clip; a looping state would pass it without
    // having ended.
    return state.name == "death" && !state.loop && state.normalizedTime >= 1.0f;
}

void FightWatch::Fill(FightReport& report) const {
    report.player.health = player_.health;
    report.player.maxHealth = player_.maxHealth;
    report.boss.health = boss_.health;
    report.boss.maxHealth = boss_.maxHealth;
    report.outcome = outcome_;
}

}  // namespace game
