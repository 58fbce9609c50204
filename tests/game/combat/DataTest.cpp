/*
 * Exercises a fighter's combat state: health, the invulnerability after a hit, the parry window,
 * freezing, knock-out and the return to full health on a new game. Tests call the operations
 * directly instead of letting colliders meet, advance the world by frames of 1/60 s, and compare
 * the fields and the journal of raised events, whose order counts. The timers under test run on
 * real time, while Parry and KnockOut slow the global time scale that all fighters share. Journals
 * are often cleared just before the step of interest, so that only its events remain.
 */
#include "game/combat/Data.hpp"

#include "game/channels/VoidEvent.hpp"
#include "game/combat/FighterRoles.hpp"
#include "tests/game/combat/CombatFixture.hpp"

#include <gtest/gtest.h>

using namespace engine;
using namespace combat_test;
using game::Data;

namespace {

// A fresh world with two fighters at 100 health. Watch stores a pointer to each fighter's events,
// so a Duel must stay where it was built.
struct Duel {
    World world;
    Fighter boss, player;
    game::Attack* slash = nullptr;  // the player's hit box, 10 damage
    game::Attack* heavy = nullptr;  // the player's heavy hit box, 20 damage
    Duel() {
        MakeFighter(world, boss, "Boss", "Enemy");
        MakeFighter(world, player, "Player", "Player");
        slash = &MakeHitBox(world, *player.root, "Slash", 10);
        heavy = &MakeHitBox(world, *player.root, "HeavySlash", 20);
        world.Tick(kFrame);  // Start
    }
};

}  // namespace

TEST(Data, TakeDamageLandsOrKillsByTheHealthLeft) {
    struct Case {
        float health;
        int damage;
        float healthAfter;
        Journal events;
        bool invulnerableAfter;
    };
    const Case cases[] = {
        {100, 10, 90, {"OnParry(false)", "OnTakeDamage(Slash)", "OnHealthChange(90)"}, true},
        {15, 15, 0, {"OnDie", "OnHealthChange(0)"}, false},  // exactly 0 is death, with no damage reaction
        {10, 15, 0, {"OnDie", "OnHealthChange(0)"}, false},  // never below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " - " << c.damage);
        Duel d;
        Data& boss = *d.boss.data;
        boss.currentHealth = c.health;
        d.slash->Damage = c.damage;
        boss.isParry = true;
        boss.TakeDamage(*d.slash);
        EXPECT_EQ(boss.currentHealth, c.healthAfter);
        EXPECT_EQ(d.boss.events, c.events);
        EXPECT_EQ(boss.invulnerable, c.invulnerableAfter);
        if (c.invulnerableAfter) {
            EXPECT_FLOAT_EQ(boss.invulnerableCounter, boss.invulnerableDuration);
        }
        EXPECT_EQ(boss.isParry, !c.invulnerableAfter);  // a landed hit closes the window, death leaves it
    }
}

// Death grants no invulnerability: 5 - 10 stops at 0, and the second hit lands at once and raises
// both events again. Listeners to OnDie therefore have to bear repeated calls.
TEST(Data, DeadFighterDiesAgainOnEveryLandedHit) {
    Duel d;
    Data& boss = *d.boss.data;
    boss.currentHealth = 5;
    boss.TakeDamage(*d.slash);
    boss.TakeDamage(*d.slash);
    EXPECT_EQ(d.boss.events, (Journal{"OnDie", "OnHealthChange(0)", "OnDie", "OnHealthChange(0)"}));
}

TEST(Data, SecondHitInTheSameStepBouncesOffTheInvulnerability) {
    Duel d;
    Data& boss = *d.boss.data;
    boss.TakeDamage(*d.slash);
    // No frame passes between the two calls, so the counter still holds its full 0.3 s and the 20
    // damage is dropped: 90 stays, and only the later blow makes 70.
    boss.TakeDamage(*d.heavy);
    EXPECT_EQ(boss.currentHealth, 90);
    EXPECT_EQ(d.boss.events, (Journal{"OnParry(false)", "OnTakeDamage(Slash)", "OnHealthChange(90)"}));
    // The period runs on real time; after it the next hit lands.
    RunFor(d.world, 0.3);
    EXPECT_FALSE(boss.invulnerable);
    boss.TakeDamage(*d.heavy);
    EXPECT_EQ(boss.currentHealth, 70);
}

TEST(Data, OnlyAHeavyHitBreaksAFreeze) {
    Duel d;
    Data& boss = *d.boss.data;
    boss.Frozen();
    d.boss.events.clear();
    boss.TakeDamage(*d.slash);
    EXPECT_TRUE(boss.isFrozen);
    EXPECT_EQ(d.boss.anim->speed, 0.0f);
    EXPECT_EQ(boss.currentHealth, 90);

    RunFor(d.world, 0.3);  // past the invulnerability of the first hit
    d.boss.events.clear();
    // Only about 0.3 s of the 4 s freeze has passed, so the thaw comes from this hit and not from
    // the timer.
    boss.TakeDamage(*d.heavy);
    EXPECT_FALSE(boss.isFrozen);
    EXPECT_EQ(boss.frozeCounter, 0.0f);
    EXPECT_EQ(d.boss.anim->speed, 1.0f);
    EXPECT_EQ(boss.currentHealth, 70);
    EXPECT_EQ(d.boss.events, (Journal{"BreakFrozen", "OnParry(false)", "OnTakeDamage(HeavySlash)", "OnHealthChange(70)"}));
}

TEST(Data, ParryWindowGuardsItsFirstHalfSecondThenAnyLandedHitClosesIt) {
    // globelParryTime 5: hits are ignored while at least 4.5 s are left.
    struct Case {
        double hitAt;  // real seconds after the parry; < 0: no hit
        bool lands;
    };
    const Case cases[] = {{0.1, false}, {0.35, false}, {0.45, false}, {0.55, true}, {3.0, true}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hit at " << c.hitAt);
        Duel d;
        Data& boss = *d.boss.data;
        // Shorter than the guarded half second, so that the hits at 0.35 and 0.45 s are refused by
        // the parry window alone. At 0.45 s there are 4.55 s left and the hit is ignored; at 0.55
        // s there are 4.45 s and it lands.
        boss.invulnerableDuration = 0.2f;
        boss.Parry();
        EXPECT_TRUE(boss.isParry);
        if (c.hitAt >= 0) {
            RunFor(d.world, c.hitAt);
            d.boss.events.clear();
            boss.TakeDamage(*d.slash);
            EXPECT_EQ(boss.currentHealth, c.lands ? 90 : 100);
            EXPECT_EQ(boss.isParry, !c.lands);
            const Journal landed{"OnParry(false)", "OnTakeDamage(Slash)", "OnHealthChange(90)"};
            EXPECT_EQ(d.boss.events, c.lands ? landed : Journal{});
        } else {
            RunFor(d.world, 4.95);
            EXPECT_TRUE(boss.isParry);
            d.boss.events.clear();
            RunFor(d.world, 0.1);
            EXPECT_FALSE(boss.isParry);
            EXPECT_EQ(d.boss.events, (Journal{"OnParry(false)"}));
        }
    }
}

TEST(Data, ParrySlowsTheWorldForThreeTenthsOfARealSecond) {
    Duel d;
    Data& boss = *d.boss.data;
    boss.Parry();
    EXPECT_EQ(d.boss.events, (Journal{"OnParry(false)", "OnParry(true)"}));
    EXPECT_TRUE(boss.invulnerable);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    // The fixed step shrinks with the time scale, 0.02 * 0.1 = 0.002, so the number of physics
    // steps per real second stays the same.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.002f);
    const double start = Time::realtimeSinceStartup();
    while (Time::timeScale() < 1.0f) d.world.Tick(kFrame);
    EXPECT_NEAR(Time::realtimeSinceStartup() - start, 0.3, kFrame + 1e-6);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // ParryFinish announces the window again; the invulnerability ran out on real time meanwhile.
    EXPECT_EQ(d.boss.events, (Journal{"OnParry(false)", "OnParry(true)", "OnParry(true)"}));
    EXPECT_FALSE(boss.invulnerable);
}

TEST(Data, ParryDoesNotExtendARunningInvulnerability) {
    Duel d;
    Data& boss = *d.boss.data;
    boss.invulnerable = true;
    boss.invulnerableCounter = 0.05f;
    boss.Parry();
    EXPECT_FLOAT_EQ(boss.invulnerableCounter, 0.05f);
}

TEST(Data, KnockOutPushesAgainstTheFacingWithSlowMotionOnRealTime) {
    struct Case {
        float facing;
        float pushX;
    };
    // The push is 15 against the sign of localScale.x, divided by the body's mass; a scale of 0
    // gives no push at all.
    for (const Case& c : {Case{1.0f, -15.0f}, Case{-1.0f, 15.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.facing);
        Duel d;
        Data& boss = *d.boss.data;
        d.boss.root->transform.localScale.x = c.facing;
        // An existing motion that must vanish: without a reset, 40 would be added to the push and
        // 7 would remain on the y axis.
        d.boss.rb->SetVelocity({40.0f, 7.0f});
        boss.KnockOut();
        EXPECT_NEAR(d.boss.rb->velocity().x, c.pushX / d.boss.rb->mass, 1e-3);
        EXPECT_NEAR(d.boss.rb->velocity().y, 0.0f, 1e-3);
        EXPECT_TRUE(boss.invulnerable);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.002f);
        // Half a real second of slow motion, caught from both sides: still running at 0.45 s, over
        // at 0.52 s. OnKnockOut marks its end, not its start.
        RunFor(d.world, 0.45);
        EXPECT_EQ(d.boss.events, Journal{});
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
        RunFor(d.world, 0.07);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
        EXPECT_EQ(d.boss.events, (Journal{"OnKnockOut"}));
    }
}

// The time scale is global, so whichever effect ends first restores it for all. The parry starts
// at 0.1 s and ends at 0.4 s, so speed is normal at 0.42 s, while the knock-out reports its end
// only by 0.52 s.
TEST(Data, AParryDuringAKnockOutRestoresNormalSpeedEarly) {
    Duel d;
    d.boss.data->KnockOut();
    RunFor(d.world, 0.1);
    d.player.data->Parry();
    RunFor(d.world, 0.32);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(d.boss.events, Journal{});  // the knock-out's own end is still to come
    RunFor(d.world, 0.1);
    EXPECT_EQ(d.boss.events, (Journal{"OnKnockOut"}));
}

TEST(Data, FreezeHoldsTheFighterAndThawsOnRealTime) {
    Duel d;
    LogWatch log;
    Data& boss = *d.boss.data;
    d.boss.rb->SetKinematic(true);
    const double frozenAt = Time::realtimeSinceStartup();
    boss.Frozen();
    EXPECT_EQ(d.boss.events, (Journal{"OnFrozen(Boss)"}));
    EXPECT_EQ(log.lines, (Journal{"冻结 事件 发送 @Boss"}));
    EXPECT_TRUE(boss.isFrozen);
    EXPECT_FLOAT_EQ(boss.frozeCounter, 4.0f);
    EXPECT_EQ(d.boss.anim->speed, 0.0f);

    // Held still, and the parry window forced shut, in every frozen frame — also in slow motion.
    d.player.data->Parry();
    boss.isParry = true;
    d.boss.rb->SetVelocity({30.0f, 0.0f});
    d.boss.events.clear();
    d.world.Tick(kFrame);
    EXPECT_EQ(d.boss.rb->velocity(), Vec2{});
    EXPECT_FALSE(boss.isParry);
    EXPECT_EQ(d.boss.events, (Journal{"OnParry(false)"}));
    boss.Parry();  // a frozen fighter cannot parry
    EXPECT_FALSE(boss.isParry);

    RunFor(d.world, 3.95);
    EXPECT_TRUE(boss.isFrozen);
    // Clearing before each tick leaves only the events of the frame in which the fighter thaws.
    while (boss.isFrozen) {
        d.boss.events.clear();
        d.world.Tick(kFrame);
    }
    // 4 s of real time after the freeze, give or take the frame that the counter's rounding adds.
    EXPECT_GE(Time::realtimeSinceStartup() - frozenAt, 4.0 - 1e-4);
    EXPECT_LE(Time::realtimeSinceStartup() - frozenAt, 4.0 + 2 * kFrame + 1e-4);
    EXPECT_EQ(d.boss.anim->speed, 1.0f);
    EXPECT_FALSE(d.boss.rb->isKinematic());
    // The thawing frame still shuts the parry window first; a freeze that runs out raises
    // OnKnockOut after BreakFrozen, which one broken by a heavy hit does not.
    EXPECT_EQ(d.boss.events, (Journal{"OnParry(false)", "BreakFrozen", "OnKnockOut"}));
}

TEST(Data, FreezeRefusesAnInvulnerableOrFrozenFighter) {
    Duel d;
    Data& boss = *d.boss.data;
    boss.invulnerable = true;
    boss.Frozen();
    EXPECT_FALSE(boss.isFrozen);
    boss.invulnerable = false;
    boss.Frozen();
    RunFor(d.world, 1.0);
    d.boss.events.clear();
    boss.Frozen();  // a second freeze does not restart the counter
    EXPECT_NEAR(boss.frozeCounter, 3.0f, 0.02f);
    EXPECT_EQ(d.boss.events, Journal{});
}

TEST(Data, DeathEndsAFreeze) {
    Duel d;
    Data& boss = *d.boss.data;
    boss.Frozen();
    boss.currentHealth = 10;
    // A light hit that would leave the freeze in place if the fighter survived; 10 - 10 = 0 kills
    // and ends it.
    boss.TakeDamage(*d.slash);
    EXPECT_FALSE(boss.isFrozen);
    EXPECT_EQ(boss.frozeCounter, 0.0f);
    EXPECT_EQ(d.boss.anim->speed, 1.0f);
}

TEST(Data, FrozenDuringTheGuardedStartOfAParryTheFighterStillTakesHitsAfterThawing) {
    // Parry, freeze as soon as the parry's invulnerability is over (the window still has more than
    // 4.5 s to run), thaw: hits must land again.
    Duel d;
    Data& boss = *d.boss.data;
    boss.invulnerableDuration = 0.2f;
    boss.Parry();
    RunFor(d.world, 0.25);
    // After 0.25 s the window has about 4.75 s left, inside the guarded part. If that leftover
    // alone decided, hits would still be refused after the thaw.
    boss.Frozen();
    ASSERT_TRUE(boss.isFrozen);
    RunFor(d.world, 4.1);
    ASSERT_FALSE(boss.isFrozen);
    boss.TakeDamage(*d.slash);
    EXPECT_EQ(boss.currentHealth, 90);
}

TEST(Data, PerfectDodgeRestartsItsStateAndChangesNoFlag) {
    Duel d;
    LogWatch log;
    Data& player = *d.player.data;
    player.PerfectDodge();
    EXPECT_EQ(log.lines, (Journal{"完美闪避 @Player"}));
    EXPECT_EQ(d.player.events, (Journal{"OnPerfectDodge(Player)"}));
    RunFor(d.world, 0.5);
    EXPECT_EQ(d.player.anim->currentStateName(), "perfect-dodge");
    EXPECT_GT(d.player.anim->normalizedTime(), 0.4f);
    // The state lasts one second, so playback stands near 0.5; one frame after a restart it is
    // near 0.017, without one it would be near 0.52.
    player.PerfectDodge();  // from its start again
    d.world.Tick(kFrame);
    EXPECT_LT(d.player.anim->normalizedTime(), 0.05f);
    EXPECT_FALSE(player.invulnerable);
    EXPECT_FALSE(player.isParry);
}

TEST(Data, NewGameRestoresHealthOfEveryEnabledFighterAndNothingElse) {
    World world;
    game::VoidEvent newGame;
    Fighter a, b;
    MakeFighter(world, a, "A", "Player");
    MakeFighter(world, b, "B", "Enemy");
    for (Fighter* f : {&a, &b}) {
        f->data->newGameEvent = &newGame;
        f->data->SetEnabled(false);  // subscribe with the channel set
        f->data->SetEnabled(true);
    }
    world.Tick(kFrame);
    a.data->currentHealth = 20;
    // Must come before the invulnerable flag is set, since an invulnerable fighter refuses to
    // freeze.
    a.data->Frozen();
    a.data->invulnerable = true;
    a.data->invulnerableCounter = 0.2f;
    a.data->frozeCounter = 1.0f;
    b.data->currentHealth = 30;
    b.data->SetEnabled(false);
    a.events.clear();
    newGame.RaisedEvent();
    EXPECT_EQ(a.data->currentHealth, 100);
    EXPECT_EQ(a.events, (Journal{"OnHealthChange(100)"}));
    // The freeze counter is refilled from 1 to the full 4 s while the flag stays, so a fighter
    // frozen at that moment waits the whole time again.
    EXPECT_FLOAT_EQ(a.data->frozeCounter, 4.0f);
    EXPECT_TRUE(a.data->isFrozen);
    EXPECT_TRUE(a.data->invulnerable);
    EXPECT_FLOAT_EQ(a.data->invulnerableCounter, 0.2f);
    EXPECT_EQ(b.data->currentHealth, 30);  // disabled: unsubscribed
    b.data->SetEnabled(true);
    newGame.RaisedEvent();
    EXPECT_EQ(b.data->currentHealth, 100);
}

TEST(Data, BackToNormalLowersTheHurtBoxOfTheFightersOwnController) {
    struct Case {
        const char* tag;
        const char* controller;
        bool lowered;
    };
    // The tag picks the controller name looked for: Enemy needs Enemy, Player needs Character. A
    // mismatch or another tag leaves the box where it is; a match sets y from 35 to 0 and keeps x.
    const Case cases[] = {{"Enemy", "Enemy", true}, {"Player", "Character", true},
                          {"Enemy", "Character", false}, {"Untagged", "Enemy", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " with " << c.controller);
        World world;
        Fighter f;
        MakeFighter(world, f, "Fighter", c.tag);
        auto& box = f.root->AddComponent<BoxCollider2D>();
        box.offset = {-1.0f, 35.0f};
        f.root->AddComponent<FakeController>(c.controller).boxColl = &box;
        f.data->BackToNormal();
        EXPECT_EQ(box.offset, c.lowered ? (Vec2{-1.0f, 0.0f}) : (Vec2{-1.0f, 35.0f}));
    }
}
