// The boss's action states and combos, played through the game's animator controller and the
// boss's real state hooks.
#include "tests/game/enemy/BossFixture.hpp"

#include "game/enemy/states/EnemyComboState.hpp"
#include "game/enemy/states/EnemyParryState.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

using namespace engine;
using namespace boss_test;
using game::NPCstate;

namespace {

// The cast is unchecked and relies on the combo slot holding an EnemyComboState. It gives the
// tests access to the state's draw, its remaining steps and its interrupted flag.
game::EnemyComboState& ComboOf(BossRig& r) { return static_cast<game::EnemyComboState&>(*r.State(NPCstate::combo)); }

/// Starts combo `index` (as drawn from 0 … 13) with the player close; the idle state takes no
/// decisions afterwards, so the combo's end is seen in idle.
void StartCombo(BossRig& r, int index) {
    r.e->trainingMode = true;
    // Set before the switch, because entering the state already draws the combo and starts its
    // first step; the push can be read without a tick in between.
    ComboOf(r).rand = RandomGiving(0, 14, index);
    r.e->SwitchState(NPCstate::combo);
}

/// Runs until the controller is back in idle (at most `seconds` of game time) and returns the
/// animator states played on the way, without the locomotion ones.
std::vector<std::string> PlayToIdle(BossRig& r, double seconds = 12.0) {
    std::vector<std::string> played;
    // Counts frames at 60 per second, so the default allows 720. Running out of frames is not
    // reported, which is why callers check for idle themselves.
    for (int i = 0; i < seconds * 60 && !r.In(NPCstate::idle); ++i) {
        r.Tick();
        const std::string now(r.anim->currentStateName());
        const bool locomotion = now == "idle" || now == "walkFront" || now == "walkBack" || now == "run";
        // A move lasts many frames but is listed once. The same move twice in a row is also listed
        // once, even with locomotion between the two.
        if (!locomotion && (played.empty() || played.back() != now)) played.push_back(now);
    }
    return played;
}

TEST(EnemyCombo, EveryComboRunsToItsEndThroughItsHooks) {
    struct Row {
        int index;
        std::vector<std::string> moves;
        std::vector<std::string> sounds;
    };
    // One row for each draw from 0 to 13. Draws 0 and 13 both play a single forward evade.
    const Row table[] = {
        {0, {"evadeFront"}, {"enemy:wk_dodge"}},
        {1, {"slash"}, {}},
        {2, {"standGuard1", "standGuard2"}, {}},
        {3, {"stand", "slashGuard2"}, {}},
        {4, {"jab", "jabGuard2"}, {}},
        {5, {"slashGuard1", "standGuard1", "jabGuard2"}, {}},
        {6, {"evadeFront", "slashGuard1", "slashGuard2"}, {"enemy:wk_dodge"}},
        {7, {"standGuard1", "heavyAttack2"}, {}},
        {8, {"appel", "slashGuard2"}, {"enemy:wk_appel"}},
        {9, {"evadeBack", "standGuard2", "jabGuard2"}, {"enemy:wk_dodge"}},
        {10, {"solidStone", "normalSlash"}, {}},
        {11, {"solidStone", "heavyAttack3"}, {}},
        {12, {"appel", "jabGuard2", "standGuard2"}, {"enemy:wk_appel"}},
        {13, {"evadeFront"}, {"enemy:wk_dodge"}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(testing::Message() << "combo drawn as " << row.index);
        BossRig r({40.0f, 0.0f});
        StartCombo(r, row.index);
        EXPECT_EQ(PlayToIdle(r), row.moves);
        EXPECT_TRUE(r.In(NPCstate::idle));
        EXPECT_TRUE(ComboOf(r).combo.empty());
        // A flag left set would outlive the combo: idle, for one, takes no decision while isAttack
        // is set.
        EXPECT_FALSE(r.e->isAttack || r.e->isHeavyAttack || r.e->isEvade || r.e->isSpell);
        EXPECT_EQ(r.sounds, row.sounds);
        EXPECT_EQ(r.hurtBox->offset, game::Data::kRestingHurtBoxOffset);
    }
}

TEST(EnemyCombo, StepsPushAlongTheDirectionTakenAtTheStart) {
    BossRig r({40.0f, 0.0f});
    StartCombo(r, 0);  // a forward evade toward the player
    // Read before any tick, so this is the push itself, not what movement has left of it.
    EXPECT_NEAR(r.rb->velocity().x, kEvadeForce, 1e-3f);
    EXPECT_TRUE(r.anim->GetBool("isEvade"));
    BossRig back({40.0f, 0.0f});
    StartCombo(back, 8);  // the dash goes away from the player
    EXPECT_NEAR(back.rb->velocity().x, -kAppelForce, 1e-3f);
}

TEST(EnemyCombo, AHitBreaksAGuardStepButNotAHeavyOne) {
    BossRig r({40.0f, 0.0f});
    auto& blade = r.world.CreateObject("Blade");
    blade.transform.localPosition = {30.0f, 0.0f};
    // Draw 2 opens with standGuard1, a step that a hit may interrupt; ten frames later it is still
    // playing.
    StartCombo(r, 2);
    r.Tick(10);
    r.e->OnTakeDamage(&blade.transform);
    EXPECT_TRUE(r.In(NPCstate::hurt));
    EXPECT_TRUE(ComboOf(r).combo.empty());
    EXPECT_FALSE(r.e->isAttack);

    BossRig heavy({40.0f, 0.0f});
    auto& blade2 = heavy.world.CreateObject("Blade");
    blade2.transform.localPosition = {30.0f, 0.0f};
    // Draw 1 is a single slash, a heavy move. After the hit the state stays in combo and the slash
    // is still there for PlayToIdle to record until it ends.
    StartCombo(heavy, 1);
    heavy.Tick(10);
    heavy.e->OnTakeDamage(&blade2.transform);
    EXPECT_TRUE(heavy.In(NPCstate::combo));
    EXPECT_EQ(PlayToIdle(heavy), std::vector<std::string>{"slash"});
}

TEST(EnemyCombo, FrozenDuringAComboBreaksItIntoTheHurtStateOnce) {
    BossRig r({40.0f, 0.0f});
    StartCombo(r, 5);
    r.Tick(5);
    r.data->Frozen();
    int hurtEntries = 0;
    bool wasHurt = false;
    for (int i = 0; i < 4 * 60; ++i) {
        r.Tick();
        // Counts changes from not hurt to hurt, so a long stay counts once and a second entry
        // would make it 2.
        hurtEntries += r.In(NPCstate::hurt) && !wasHurt;
        wasHurt = r.In(NPCstate::hurt);
        // Checked from the first frame after the freeze, so the combo must neither linger for a
        // frame nor resume when the freeze is over.
        ASSERT_FALSE(r.In(NPCstate::combo));
    }
    EXPECT_EQ(hurtEntries, 1);
    EXPECT_TRUE(ComboOf(r).isComboInterrupted);
    EXPECT_TRUE(ComboOf(r).combo.empty());
    EXPECT_TRUE(r.In(NPCstate::idle));
    EXPECT_FALSE(r.e->isAttack || r.e->isHurt);
}

TEST(EnemyCombo, AnUnknownStepCodeOnlyWarns) {
    BossRig r({40.0f, 0.0f});
    std::vector<std::string> warnings;
    // The listener holds a reference to the local list, so it has to be cleared before the test
    // returns.
    Log::SetListener([&](LogLevel level, std::string_view m, const GameObject*) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    StartCombo(r, 1);
    using game::ComboStep;
    // Static, so the array stays alive while the state refers to it. The first entry matches the
    // slash already under way, which keeps the position in the list right after the swap: code 42
    // is passed over and standGuard1 follows.
    static const ComboStep steps[] = {ComboStep::slash, static_cast<ComboStep>(42), ComboStep::standGuard1};
    ComboOf(r).combo = steps;
    EXPECT_EQ(PlayToIdle(r), (std::vector<std::string>{"slash", "standGuard1"}));
    Log::SetListener({});
    EXPECT_EQ(warnings, std::vector<std::string>{"未知的连招步骤: 42"});
}

TEST(EnemyCombo, LosingSightOfThePlayerEndsTheComboInIdle) {
    BossRig r({40.0f, 0.0f});
    StartCombo(r, 5);
    // Five frames into a combo of three steps, so reaching idle one frame after the wall goes
    // can't be the combo's normal end.
    r.Tick(5);
    r.wall->SetActive(false);
    r.Tick();
    EXPECT_TRUE(r.In(NPCstate::idle));
    EXPECT_TRUE(ComboOf(r).combo.empty());
}

TEST(EnemyParry, GuardMovesAndTheirPushes) {
    struct Row {
        int r;
        // Used twice: as the animator parameter set on entry, and as the name of the state the
        // animator is in one frame later.
        const char* trigger;
        float impulse;  // along +x, the boss facing +x
    };
    const Row table[] = {{0, "slashGuard1", -kHurtForce}, {1, "standGuard1", kAppelForce}, {2, "jabGuard2", kAppelForce},
                         {3, "slashGuard2", 0.0f},         {4, "standGuard2", -kAppelForce}, {5, "jabGuard2", -kAppelForce}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.trigger);
        BossRig r;
        // Fixed before the switch because the guard is drawn on entry; the six rows cover draws 0
        // to 5.
        static_cast<game::EnemyParryState&>(*r.State(NPCstate::parry)).rand = RandomGiving(0, 6, row.r);
        r.e->isPlayerAttack = true;
        r.e->SwitchState(NPCstate::parry);
        EXPECT_TRUE(r.anim->GetBool(row.trigger));
        EXPECT_NEAR(r.rb->velocity().x, row.impulse, 1e-3f);
        EXPECT_TRUE(r.e->isAttack);
        EXPECT_EQ(r.effects, (std::vector<std::pair<int, int>>{{6, 1}}));
        r.Tick();
        EXPECT_EQ(r.anim->currentStateName(), row.trigger);
        // The guard's hook ends the move; the state leaves for idle and forgets the player's attack.
        PlayToIdle(r, 2.0);
        EXPECT_TRUE(r.In(NPCstate::idle));
        EXPECT_FALSE(r.e->isPlayerAttack);
    }
}

TEST(EnemyParry, TheRaisedHurtBoxComesOnRealTimeEvenAfterTheStateIsLeft) {
    BossRig r;
    static_cast<game::EnemyParryState&>(*r.State(NPCstate::parry)).rand = RandomGiving(0, 6, 3);
    // In slow motion the two clocks are far apart: the box is still at rest after 0.07 s of real
    // time and raised by 0.10 s, when only 0.01 s of game time has passed.
    Time::SetTimeScale(0.1f);
    r.e->SwitchState(NPCstate::parry);
    // Leaves parry before the delay is over, so the raise must not depend on the state still being
    // current.
    r.e->SwitchState(NPCstate::hurt);
    r.RunFor(0.07);
    EXPECT_EQ(r.hurtBox->offset, game::Data::kRestingHurtBoxOffset);
    r.RunFor(0.03);
    EXPECT_EQ(r.hurtBox->offset, game::Enemy::kRaisedHurtBoxOffset);
}

TEST(EnemyEvade, InvulnerableUntilItsHookEndsIt) {
    BossRig r;
    r.e->isPlayerAttack = true;
    r.e->SwitchState(NPCstate::evade);
    EXPECT_TRUE(r.e->isEvade);
    EXPECT_TRUE(r.anim->GetBool("isEvade"));
    EXPECT_TRUE(r.data->invulnerable);
    EXPECT_FLOAT_EQ(r.data->invulnerableCounter, r.data->invulnerableDuration);
    r.Tick(2);
    EXPECT_EQ(r.anim->currentStateName(), "evade");
    PlayToIdle(r, 2.0);
    EXPECT_TRUE(r.In(NPCstate::idle));
    EXPECT_FALSE(r.e->isEvade);
    EXPECT_FALSE(r.e->isPlayerAttack);

    BossRig hurt;
    // A boss that is already hurt may not evade. Entry hands over to idle at once and grants no
    // invulnerability, yet the player's attack is still cleared.
    hurt.e->isHurt = true;
    hurt.e->isPlayerAttack = true;
    hurt.e->SwitchState(NPCstate::evade);
    EXPECT_TRUE(hurt.In(NPCstate::idle)) << "left within the same switch";
    EXPECT_FALSE(hurt.e->isPlayerAttack);
    EXPECT_FALSE(hurt.data->invulnerable);
}

TEST(EnemyAttack, OneOfThreeAttacksEndsInIdleOrTurnsIntoAnEvade) {
    BossRig r;
    r.e->SwitchState(NPCstate::attack);
    EXPECT_TRUE(r.e->isHeavyAttack);
    EXPECT_EQ(r.effects, (std::vector<std::pair<int, int>>{{1, 4}}));
    const auto played = PlayToIdle(r, 2.0);
    // Guards the read of played[0] and shows that one attack plays one move.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0] == "slash" || played[0] == "stand" || played[0] == "jab");
    EXPECT_FALSE(r.e->isAttack || r.e->isHeavyAttack);

    BossRig blind;
    // Cleared before the switch, since the move is chosen on entry.
    blind.e->target = nullptr;  // no move is fired: a light "attack" that the player's move answers
    blind.e->SwitchState(NPCstate::attack);
    EXPECT_FALSE(blind.e->isHeavyAttack);
    // Without a move there is no animation hook to end the state, so it is still in attack after
    // 30 frames; the player's attack then turns it into an evade on the next one.
    blind.Tick(30);
    EXPECT_TRUE(blind.In(NPCstate::attack));
    blind.e->isPlayerAttack = true;
    blind.Tick();
    EXPECT_TRUE(blind.In(NPCstate::evade));
}

TEST(EnemySpell, HeldInPlaceUntilTheStoneFormEnds) {
    BossRig r;
    r.e->SwitchState(NPCstate::spell);
    r.Tick(2);
    EXPECT_EQ(r.anim->currentStateName(), "solidStone");
    // A push from outside, to show that the state takes the horizontal speed back to zero on the
    // next frame instead of only on entry.
    r.rb->SetVelocity({50.0f, 0.0f});
    r.Tick();
    EXPECT_EQ(r.rb->velocity().x, 0.0f);
    PlayToIdle(r, 3.0);
    EXPECT_TRUE(r.In(NPCstate::idle));
    EXPECT_FALSE(r.e->isSpell);
}

TEST(EnemyHurt, HeavyMoveEntersQuietlyAndADeadBossFallsInstead) {
    BossRig r;
    // With a heavy move playing, entry sets neither isHurt nor the animator's hurt. Once the flag
    // is gone, the next frame finds nothing to wait for and goes to idle.
    r.e->isHeavyAttack = true;
    r.e->SwitchState(NPCstate::hurt);
    EXPECT_FALSE(r.e->isHurt);
    EXPECT_FALSE(r.anim->GetBool("hurt"));
    r.e->isHeavyAttack = false;
    r.Tick();
    EXPECT_TRUE(r.In(NPCstate::idle));

    BossRig dead;
    dead.e->isDead = true;
    dead.e->SwitchState(NPCstate::hurt);
    EXPECT_TRUE(dead.anim->GetBool("death"));
    EXPECT_FALSE(dead.anim->GetBool("hurt"));
}

}  // namespace
