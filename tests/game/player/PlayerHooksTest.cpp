// The animation-state hooks that end the swordsman's moves: their thresholds, and what leaving a
// state restores. The hooks are driven with the state times of their own animator's states.
#include "PlayerFixture.hpp"

#include "game/player/hooks/AttackFinish.hpp"
#include "game/player/hooks/DodgeFinish.hpp"
#include "game/player/hooks/EvadeFinish.hpp"
#include "game/player/hooks/ParryFinish.hpp"
#include "game/player/hooks/SpellFinish.hpp"

namespace player_test {
namespace {

// The time is a fraction of the clip, so 0.95 means 95 percent played. Passing it by hand lets a
// test land exactly on a threshold without running frames.
engine::AnimatorStateInfo At(float t, bool loop = false) { return {"move", t, 0.5f, loop}; }

using Readings = std::vector<std::pair<int, int>>;

TEST(PlayerHooksTest, AttackFinishReleasesAPlainAttackAt95PercentOrOnAHurt) {
    struct Row {
        bool heavy;
        bool hurt;
        float t;
        bool released;
    };
    // The rows sit on both sides of 0.95. A hurt frees a plain attack as early as 0.1, while a
    // heavy one ignores it at 0.94 and ends only by its time.
    const Row rows[] = {
        {false, false, 0.94f, false}, {false, false, 0.95f, true}, {false, true, 0.1f, true},
        {true, true, 0.94f, false},   {true, false, 0.95f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << (row.heavy ? "heavy" : "plain") << (row.hurt ? ", hurt" : "") << " at " << row.t);
        PlayerRig r;
        game::AttackFinish hook;
        hook.OnStateEnter(*r.anim, At(0));
        EXPECT_TRUE(r.c->isAttack);
        // Set after OnStateEnter, so the update meets exactly the flags of this row.
        r.c->isHeavyAttack = row.heavy;
        r.c->isHurt = row.hurt;
        r.anim->SetBool("isAttack", true);
        r.ClearNotes();
        hook.OnStateUpdate(*r.anim, At(row.t));
        EXPECT_EQ(r.c->isAttack, !row.released);
        EXPECT_EQ(r.anim->GetBool("isAttack"), !row.released);
        EXPECT_EQ(r.c->isHeavyAttack, row.heavy && !row.released);
        EXPECT_EQ(r.readings, (row.released ? Readings{{99, 4}} : Readings{}));
    }
}

TEST(PlayerHooksTest, AttackFinishTellsTheBossOnEveryFrameAndLeavingRestoresTheHurtBox) {
    PlayerRig r;
    game::AttackFinish hook;
    hook.OnStateEnter(*r.anim, At(0));
    r.hurtBox->offset = game::Character::kRaisedHurtBoxOffset;
    r.c->isHurt = true;
    // isHurt stays set between the updates, so each one takes the release path and sends the
    // reading again.
    hook.OnStateUpdate(*r.anim, At(0.2f));
    hook.OnStateUpdate(*r.anim, At(0.25f));
    EXPECT_EQ(r.readings, (Readings{{99, 4}, {99, 4}}));
    // Raised only now, after the last update, so that leaving the state must be what clears it.
    r.c->isHeavyAttack = true;
    hook.OnStateExit(*r.anim, At(0.3f));
    EXPECT_FALSE(r.c->isHurt);
    EXPECT_FALSE(r.c->isHeavyAttack);
    EXPECT_EQ(r.hurtBox->offset, game::Data::kRestingHurtBoxOffset);
}

TEST(PlayerHooksTest, AOneShotStatePastItsEndStillReleases) {
    // A long frame can carry a clip past 1: the release must not wait for another loop that never comes.
    PlayerRig r;
    game::AttackFinish hook;
    hook.OnStateEnter(*r.anim, At(0));
    hook.OnStateUpdate(*r.anim, At(1.02f));
    EXPECT_FALSE(r.c->isAttack);
    // A looping state starts again at 0 each loop.
    hook.OnStateEnter(*r.anim, At(0, true));
    // In a looping state 1.02 counts as 0.02 of the second loop, which is below 0.95, so the
    // attack goes on.
    hook.OnStateUpdate(*r.anim, At(1.02f, true));
    EXPECT_TRUE(r.c->isAttack);
}

TEST(PlayerHooksTest, ParryFinishFreesTheCounterAt70PercentOnlyAfterAParry) {
    struct Row {
        bool parried;
        float t;
        bool released;
        bool told;
    };
    // There are two ways out: from 0.7 with isParry set, which sends no reading, and from 0.95
    // with or without a parry, which sends {99, 4}.
    const Row rows[] = {
        {true, 0.69f, false, false}, {true, 0.7f, true, false}, {false, 0.7f, false, false},
        {false, 0.95f, true, true},  {true, 0.95f, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << (row.parried ? "parried" : "no parry") << " at " << row.t);
        PlayerRig r;
        game::ParryFinish hook;
        hook.OnStateEnter(*r.anim, At(0));
        EXPECT_TRUE(r.c->isAttack);
        r.data->isParry = row.parried;
        r.ClearNotes();
        hook.OnStateUpdate(*r.anim, At(row.t));
        EXPECT_EQ(r.c->isAttack, !row.released);
        EXPECT_EQ(r.readings, (row.told ? Readings{{99, 4}} : Readings{}));
    }
}

// The hook works in two steps: at 0.8 it clears isEvade and stops the horizontal movement, and
// only the exit ends the perfect dodge and the invulnerability.
TEST(PlayerHooksTest, DodgeFinishHoldsTheBodyFrom80PercentAndEndsThePerfectDodgeOnLeaving) {
    PlayerRig r;
    r.c->PerfectDodge();
    r.c->isEvade = true;
    game::DodgeFinish hook;
    hook.OnStateEnter(*r.anim, At(0));
    EXPECT_TRUE(r.data->invulnerable);
    hook.OnStateUpdate(*r.anim, At(0.79f));
    EXPECT_TRUE(r.c->isEvade);
    EXPECT_NE(r.rb->velocity().x, 0);
    hook.OnStateUpdate(*r.anim, At(0.8f));
    EXPECT_FALSE(r.c->isEvade);
    EXPECT_EQ(r.rb->velocity().x, 0);
    // Until the state is left, a stand counter takes its instant form.
    EXPECT_TRUE(r.c->isPerfectDodge);
    hook.OnStateExit(*r.anim, At(1));
    EXPECT_FALSE(r.c->isPerfectDodge);
    EXPECT_FALSE(r.data->invulnerable);
}

TEST(PlayerHooksTest, LeavingTheEvadeEndsInvulnerabilityWithTimeLeftOnTheCounter) {
    PlayerRig r;
    r.c->Evade();
    game::EvadeFinish hook;
    hook.OnStateEnter(*r.anim, At(0));
    // No frame has run since Evade, so the counter still has time left. The flag can therefore
    // only have been cleared by leaving the state.
    hook.OnStateExit(*r.anim, At(0.4f));
    EXPECT_GT(r.data->invulnerableCounter, 0);
    EXPECT_FALSE(r.data->invulnerable);
    EXPECT_FALSE(r.c->isEvade);
    EXPECT_EQ(r.rb->velocity().x, 0);
}

TEST(PlayerHooksTest, SpellFinishAloneBringsTheHurtBoxBack) {
    PlayerRig r;
    r.c->AttackManager(5, 1);  // stone form: the hurt box goes off
    r.ClearNotes();
    game::SpellFinish hook;
    // OnStateEnter is not called: the exit by itself must clear the spell, switch the hurt box on
    // and send the reading.
    hook.OnStateExit(*r.anim, At(1));
    EXPECT_FALSE(r.c->isSpell);
    EXPECT_TRUE(r.hurtBox->enabled());
    EXPECT_EQ(r.readings, (Readings{{99, 4}}));
}

// Here the hooks are not called by hand; the animator runs them from the loaded controller as its
// states change.
TEST(PlayerHooksTest, TheControllerEndsAMoveWhenItsStatePlaysOut) {
    PlayerRig r;
    r.c->AttackManager(1, 1);
    r.Tick();
    EXPECT_EQ(r.anim->currentStateName(), "normalSlash");
    r.ClearNotes();
    // 40 frames are about 0.67 s, enough to outlast the cut and leave its state.
    r.Tick(40);  // the 0.45 s cut is over
    EXPECT_NE(r.anim->currentStateName(), "normalSlash");
    EXPECT_FALSE(r.c->isAttack);
    // Fatal on purpose, because front() on an empty vector is undefined.
    ASSERT_FALSE(r.readings.empty());
    EXPECT_EQ(r.readings.front(), (std::pair<int, int>{99, 4}));
    // A perfect dodge lasts until its state is left: a three-ball stand chosen inside it is instant.
    r.data->PerfectDodge();
    r.c->PerfectDodge();
    r.Tick();
    EXPECT_EQ(r.anim->currentStateName(), "perfect-dodge");
    // Chosen one frame into the dodge, while isPerfectDodge is still set. The change to
    // instantStand then leaves the dodge state, and that exit clears the flag.
    r.c->AttackManager(2, 3);
    r.Tick();
    EXPECT_EQ(r.anim->currentStateName(), "instantStand");
    EXPECT_FALSE(r.c->isPerfectDodge);
}

}  // namespace
}  // namespace player_test
