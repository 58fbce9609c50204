// The boss's controller and its movement states: decisions by distance, timers on game time,
// damage reactions, the player-attack notice on real time, and death.
#include "tests/game/enemy/BossFixture.hpp"

#include "game/player/Character.hpp"

#include <gtest/gtest.h>

using namespace engine;
using namespace boss_test;
using game::NPCstate;

namespace {

/// Ticks `frames` frames with the player kept `d` units to the boss's right.
void Keep(BossRig& r, float d, int frames) {
    // The player is placed again before each tick because the boss itself moves; otherwise the
    // distance would drift away from the value under test.
    for (int i = 0; i < frames; ++i) {
        r.PlayerAt(d);
        r.Tick();
    }
}

struct Band {
    NPCstate from;
    float d;
    NPCstate to;
    bool front, back;  // front / back after the decision, where the state stays one that walks
};

// The edges belong to different sides depending on the state. Idle picks combo below 80, move from
// 80 and run from 100. Move steps back up to 50, goes idle up to 80, walks forward up to 100 and
// runs beyond. Run drops to move at 100 or less. At exactly 80, idle starts to walk while move
// stops.
TEST(EnemyDecision, BandsAtTheExactDistances) {
    const Band bands[] = {
        {NPCstate::idle, 50, NPCstate::combo, false, false},  {NPCstate::idle, 79.9f, NPCstate::combo, false, false},
        {NPCstate::idle, 80, NPCstate::move, false, false},   {NPCstate::idle, 99.9f, NPCstate::move, false, false},
        {NPCstate::idle, 100, NPCstate::run, true, false},    {NPCstate::move, 50, NPCstate::move, false, true},
        {NPCstate::move, 50.1f, NPCstate::idle, false, false}, {NPCstate::move, 80, NPCstate::idle, false, false},
        {NPCstate::move, 80.1f, NPCstate::move, true, false}, {NPCstate::move, 100, NPCstate::move, true, false},
        {NPCstate::move, 100.1f, NPCstate::run, true, false}, {NPCstate::run, 100, NPCstate::move, true, false},
        {NPCstate::run, 100.1f, NPCstate::run, true, false},  {NPCstate::run, 30, NPCstate::move, true, false},
    };
    for (const Band& b : bands) {
        SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(b.from) << " at " << b.d);
        BossRig r;
        r.e->trainingMode = false;
        r.PlayerAt(b.d);
        r.e->SwitchState(b.from);
        // One decision: idle decides after 0.6 s, move and run after 0.3 s of game time.
        const int frames = b.from == NPCstate::idle ? 37 : 19;
        // Brackets the decision at 60 frames per second. Idle is still waiting after 35 frames
        // (0.583 s) and has decided after 37 (0.617 s); move and run wait at 17 (0.283 s) and have
        // decided at 19 (0.317 s).
        Keep(r, b.d, frames - 2);
        EXPECT_TRUE(r.In(b.from)) << "decided early";
        Keep(r, b.d, 2);
        EXPECT_TRUE(r.In(b.to));
        if (b.to == NPCstate::move || b.to == NPCstate::run) {
            EXPECT_EQ(r.e->front, b.front);
            EXPECT_EQ(r.e->back, b.back);
        }
    }
}

TEST(EnemyDecision, TheTunedIntervalAndBandsDecide) {
    BossRig r;
    r.e->trainingMode = false;
    r.e->idleDecisionInterval = 0.3f;
    r.e->walkDistance = 60.0f;
    r.e->runDistance = 70.0f;
    // With the default distances 65 would start a combo; with 60 and 70 it falls in the walking
    // band. Two frames past 0.3 s also rule out the default interval of 0.6 s.
    r.PlayerAt(65);
    r.e->SwitchState(NPCstate::idle);
    Keep(r, 65, 17);
    EXPECT_TRUE(r.In(NPCstate::idle)) << "decided early";
    Keep(r, 65, 2);
    EXPECT_TRUE(r.In(NPCstate::move));
}

TEST(EnemyDecision, WalkFromIdleWaitsForItsFirstDecisionBeforeMoving) {
    BossRig r;
    r.PlayerAt(90);
    r.e->SwitchState(NPCstate::move);  // front and back both clear
    // 10 frames are 0.17 s, short of the 0.3 s interval; the next 12 bring it to 0.37 s. At 90
    // that decision sets front, and the walk begins.
    Keep(r, 90, 10);
    EXPECT_FALSE(r.anim->GetBool("walkFront"));
    EXPECT_FLOAT_EQ(r.rb->velocity().x, 0.0f);
    Keep(r, 90, 12);
    EXPECT_TRUE(r.anim->GetBool("walkFront"));
    EXPECT_NEAR(r.rb->velocity().x, r.e->walkSpeed, 0.01f);
}

TEST(EnemyDecision, TimersRunOnGameTime) {
    BossRig r;
    r.PlayerAt(60);
    r.e->SwitchState(NPCstate::idle);
    Time::SetTimeScale(0.1f);
    // 5.9 s of real time are 0.59 s of game time, just short of the interval; the next 0.15 s take
    // it to 0.605 s.
    r.RunFor(5.9);
    EXPECT_TRUE(r.In(NPCstate::idle));
    r.RunFor(0.15);
    EXPECT_TRUE(r.In(NPCstate::combo)) << "0.6 s of game time is 6 s of real time at a scale of 0.1";
}

TEST(EnemyDecision, IdleDecidesTheFrameAnAttackEnds) {
    BossRig r;
    r.PlayerAt(120);
    r.e->SwitchState(NPCstate::idle);
    r.e->isAttack = true;
    // A full second, well past the interval. The attack holds back the decision but not the timer,
    // so the first frame without it decides, and 120 means run.
    r.Tick(60);
    EXPECT_TRUE(r.In(NPCstate::idle));
    r.e->isAttack = false;
    r.Tick();
    EXPECT_TRUE(r.In(NPCstate::run));
}

TEST(EnemyDecision, NothingWithoutSensingAndSwitchingToIdleRestartsItsTimer) {
    BossRig r;
    r.PlayerAt(120);
    r.e->SwitchState(NPCstate::idle);
    r.Tick(30);
    // Without the restart the decision would fall around frame 36, inside the second block of 30.
    r.e->SwitchState(NPCstate::idle);  // exit and entry again: a full interval from now
    r.Tick(30);
    EXPECT_TRUE(r.In(NPCstate::idle));
    r.wall->SetActive(false);  // the ray meets nothing
    r.Tick(60);
    EXPECT_TRUE(r.In(NPCstate::idle));
    r.wall->SetActive(true);
    // The timer stood at 30 frames when the wall went. Four more make 34 (0.567 s), still waiting;
    // the three after that make 37 (0.617 s), and the boss decides.
    r.Tick(4);
    EXPECT_TRUE(r.In(NPCstate::idle)) << "the timer was held while sensing failed";
    r.Tick(3);
    EXPECT_TRUE(r.In(NPCstate::run));
}

struct Hit {
    BossRig r;
    GameObject* blade = nullptr;
    // Enters idle and runs one frame, so every strike meets a boss that is already in a state.
    Hit() {
        blade = &r.world.CreateObject("Blade");
        blade->transform.localPosition = {-20.0f, 0.0f};  // left of the boss, which faces +x
        r.e->SwitchState(NPCstate::idle);
        r.Tick();
    }
    void Strike() { r.e->OnTakeDamage(&blade->transform); }
};

TEST(EnemyDamage, AHitStaggersTurnsAndPushesAway) {
    Hit h;
    // The blade is on the left, so the boss turns to face it (scale -1) and is pushed the other
    // way, to +x.
    h.Strike();
    EXPECT_TRUE(h.r.In(NPCstate::hurt));
    EXPECT_TRUE(h.r.e->isHurt);
    EXPECT_EQ(h.r.boss->transform.localScale.x, -1.0f);
    EXPECT_EQ(h.r.effects, (std::vector<std::pair<int, int>>{{99, 5}}));
    EXPECT_EQ(h.r.zooms, std::vector<int>{2});
    EXPECT_NEAR(h.r.rb->velocity().x, kHurtForce, 1e-3f) << "pushed away from the blade, to +x";
    // The reset takes the animator to idle for one frame; the hurt animation starts on the second.
    h.r.Tick();
    EXPECT_EQ(h.r.anim->currentStateName(), "idle") << "the animator was reset";
    h.r.Tick();
    EXPECT_EQ(h.r.anim->currentStateName(), "hurt");
}

TEST(EnemyDamage, HeavyMoveOrFrozenOnlyTurns) {
    for (int frozen = 0; frozen < 2; ++frozen) {
        SCOPED_TRACE(frozen ? "frozen" : "heavy move");
        Hit h;
        if (frozen) {
            h.r.data->Frozen();
            h.r.Tick();
        } else {
            h.r.e->isHeavyAttack = true;
            // Gives the boss some speed, so the zero checked below has to come from the hit.
            h.r.rb->SetVelocity({7.0f, 0.0f});
        }
        h.Strike();
        EXPECT_EQ(h.r.boss->transform.localScale.x, -1.0f);
        EXPECT_FALSE(h.r.In(NPCstate::hurt));
        EXPECT_FALSE(h.r.e->isHurt);
        EXPECT_TRUE(h.r.effects.empty());
        EXPECT_TRUE(h.r.zooms.empty());
        EXPECT_EQ(h.r.rb->velocity().x, 0.0f);
    }
}

TEST(EnemyDamage, ASecondHitHalfASecondLaterIsCutShort) {
    Hit h;
    h.Strike();
    h.r.RunFor(0.5);
    h.Strike();
    EXPECT_TRUE(h.r.e->isHurt);
    // Reaches 0.62 s after the first hit but only 0.12 s after the second. If the second hit
    // restarted the wait, isHurt would stay set until about 1.1 s.
    h.r.RunFor(0.12);
    EXPECT_FALSE(h.r.e->isHurt) << "the routines of the first hit end 0.6 s after it";
    h.r.Tick();
    EXPECT_TRUE(h.r.In(NPCstate::idle));
}

TEST(EnemyDamage, HeavyBlowOfThePlayerShakesTheCameraAndKeepsTheZoom) {
    Hit h;
    auto& hero = h.r.player->AddComponent<game::Character>();
    // The component is here for its isHeavyAttack flag, which the boss reads through its player
    // pointer when it is struck.
    hero.SetEnabled(false);
    hero.isHeavyAttack = true;
    h.r.e->player = &hero;
    h.Strike();
    EXPECT_EQ(h.r.heavyShakes, 1);
    EXPECT_TRUE(h.r.zooms.empty());
}

TEST(EnemyDamage, KnockOutStaggersUnlessAHeavyMovePlays) {
    Hit h;
    h.r.e->isHeavyAttack = true;
    h.r.e->BeKnockOut();
    EXPECT_FALSE(h.r.In(NPCstate::hurt));
    h.r.e->isHeavyAttack = false;
    h.r.e->BeKnockOut();
    EXPECT_TRUE(h.r.In(NPCstate::hurt));
    EXPECT_TRUE(h.r.e->isHurt) << "set by the hurt state's entry";
    // A single entry, so the knock-out that was ignored during the heavy move raised no effect
    // either.
    EXPECT_EQ(h.r.effects, (std::vector<std::pair<int, int>>{{99, 5}}));
}

TEST(EnemyNotice, PlayerAttackClearsOnRealTime) {
    BossRig r;
    Time::SetTimeScale(0.1f);
    struct Case {
        int index, balls;
        double clearsAfter;
    };
    // The first notice clears the flag within the call, the others after 0.2 s and 1.2 s. On game
    // time at this scale those would take 2 s and 12 s.
    for (Case c : {Case{99, 5, 0.0}, Case{3, 1, 0.2}, Case{2, 2, 1.2}}) {
        SCOPED_TRACE(c.index);
        r.e->isPlayerAttack = true;
        r.e->IsPlayerAttack(c.index, c.balls);
        if (c.clearsAfter > 0) {
            // Looks 0.04 s before the expected moment and again 0.02 s after it, so clearing too
            // early fails as well as too late.
            r.RunFor(c.clearsAfter - 0.04);
            EXPECT_TRUE(r.e->isPlayerAttack);
            r.RunFor(0.06);
        }
        EXPECT_FALSE(r.e->isPlayerAttack);
    }
}

TEST(EnemyDeath, StatesRunOnWithoutMovingOrTurningThenTheBossGoes) {
    BossRig r({-150.0f, 0.0f});  // player far to the left: idle would turn and run
    r.e->SwitchState(NPCstate::idle);
    r.Tick();
    // Taken after the first tick and just before the death, so only movement after OnDie counts.
    const Vec2 at = r.boss->transform.position();
    r.e->OnDie();
    EXPECT_TRUE(r.e->isDead);
    EXPECT_FALSE(r.rb->simulated);
    // Longer than idle's 0.6 s interval, so the dead boss still takes the decision to run. The
    // player is on the left, so a living boss would have turned to -1 by now.
    r.RunFor(1.0);
    EXPECT_EQ(r.anim->currentStateName(), "death");
    EXPECT_NE(r.e->CurrentState(), nullptr);
    EXPECT_TRUE(r.anim->GetBool("isDead")) << "the run state was entered and marked the death";
    EXPECT_EQ(r.boss->transform.localScale.x, 1.0f);
    EXPECT_EQ(r.boss->transform.position(), at);
    // The boss is destroyed during this run. From here on it is looked up by name, as the rig's
    // pointers to it and its components no longer lead to a live object.
    r.RunFor(0.7);
    EXPECT_EQ(r.world.Find("Boss"), nullptr) << "the end of the death animation removes the boss";
}

TEST(EnemyDeath, PlayerDeathStopsTurningAndCombos) {
    BossRig r({30.0f, 0.0f});
    r.e->PlayerDie();
    r.e->SwitchState(NPCstate::idle);
    // Moves the player to the other side at a distance of 30, where idle would normally turn and
    // start a combo. The 120 frames that follow are 2 s, enough for three idle intervals.
    r.player->transform.localPosition = {-30.0f, 0.0f};
    for (int i = 0; i < 120; ++i) {
        r.Tick();
        EXPECT_FALSE(r.e->isAttack || r.e->isEvade || r.e->isSpell);
    }
    EXPECT_EQ(r.boss->transform.localScale.x, 1.0f);
}

TEST(EnemyDeath, ThePlayerRemovedAtTheEndOfItsDeathLeavesTheBossWithoutATarget) {
    // Far away, so the boss walks and runs toward the player, reading the target every frame.
    BossRig r({150.0f, 0.0f});
    r.e->SwitchState(NPCstate::run);
    r.Tick(3);
    r.e->PlayerDie();
    r.world.Destroy(*r.player);
    // After this the rig's player pointer must not be used. One second spans several of the 0.3 s
    // decisions of move and run, each a chance to read a target that is gone.
    r.RunFor(1.0);
    EXPECT_EQ(r.e->target, nullptr);
    EXPECT_FALSE(r.e->isAttack || r.e->isEvade || r.e->isSpell);
}

TEST(EnemyFacing, EqualXKeepsTheFacing) {
    BossRig r({0.0f, 40.0f});
    // Starts out facing left, so a wrong turn at equal x would show as a change to 1. With the
    // player at x = 5 the scale and faceDir both go to 1.
    r.boss->transform.localScale = {-1.0f, 1.0f};
    r.e->FilpTo(&r.player->transform);
    EXPECT_EQ(r.boss->transform.localScale.x, -1.0f);
    r.player->transform.localPosition = {5.0f, 40.0f};
    r.e->FilpTo(&r.player->transform);
    EXPECT_EQ(r.boss->transform.localScale.x, 1.0f);
    EXPECT_EQ(r.e->faceDir, 1);
}

}  // namespace
