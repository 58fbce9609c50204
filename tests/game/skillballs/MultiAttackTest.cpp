#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/skillballs/MultiAttack.hpp"
#include "game/skillballs/MultiAttack2.hpp"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct LightTest : ::testing::Test {
    engine::World world;
    game::MultiAttack* player = nullptr;
    game::MultiAttack2* boss = nullptr;
    void SetUp() override {
        world.CreateScene("Battle");
        player = &world.CreateObject("Player").AddComponent<game::MultiAttack>();
        boss = &world.CreateObject("Boss").AddComponent<game::MultiAttack2>();
        world.Tick(kFrame);
    }
    void Seconds(float s) {
        for (int n = static_cast<int>(s / kFrame + 0.5f); n > 0; --n) world.Tick(kFrame);
    }
};

TEST_F(LightTest, IntensityAndHoldByMoveAndBallCount) {
    struct Case {
        int index, balls;
        float player, boss, hold;
    };
    const Case cases[] = {
        {1, 2, 3, 0.2f, 2.4f}, {2, 3, 6, 0.3f, 2.4f}, {3, 4, 10, 0.5f, 2.4f},  // strikes of several balls
        {6, 1, 2, 0.2f, 1.0f}, {10, 1, 2, 0.2f, 1.0f},                        // guard moves
        {7, 2, 3, 0.2f, 2.4f},                                                // a guard move's count wins
        {1, 1, 0, 0, 2.4f}, {3, 5, 0, 0, 2.4f},                               // dark, still timed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index << ", " << c.balls);
        player->SetupLight(c.index, c.balls);
        boss->SetupLight(c.index, c.balls);
        EXPECT_FLOAT_EQ(player->intensity(), c.player);
        EXPECT_FLOAT_EQ(boss->intensity(), c.boss);
        EXPECT_FLOAT_EQ(player->duration(), c.hold);
    }
    for (int clearing : {4, 5, 8, 99}) {
        player->SetupLight(3, 4);
        player->SetupLight(clearing, 4);
        EXPECT_EQ(player->intensity(), 0.0f) << clearing;
    }
    player->SetupLight(3, 4);
    player->EndMultiAttack();
    EXPECT_EQ(player->intensity(), 0.0f);
}

TEST_F(LightTest, FirstPhaseOnGameTimeThenTheHoldOnRealTime) {
    player->SetupLight(7, 1);  // one second of game time, then one of real time
    Seconds(1.9f);
    EXPECT_FLOAT_EQ(player->intensity(), 2.0f);
    Seconds(0.2f);
    EXPECT_EQ(player->intensity(), 0.0f);

    engine::Time::SetTimeScale(0.1f);  // slow motion stretches the first phase only
    player->SetupLight(2, 3);          // about 10 s of real time, then 2.4 s
    Seconds(12.0f);
    EXPECT_FLOAT_EQ(player->intensity(), 6.0f);
    Seconds(0.6f);
    EXPECT_EQ(player->intensity(), 0.0f);
}

TEST_F(LightTest, ANewCallStopsTheRunningTimer) {
    player->SetupLight(3, 4);  // would end at about 3.4 s
    Seconds(3.0f);
    player->SetupLight(6, 1);  // ends at about 3 + 2 s
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(player->intensity(), 2.0f);
    Seconds(0.6f);
    EXPECT_EQ(player->intensity(), 0.0f);

    // A dark call keeps a timer too; a later call stops it, so it cannot put the new light out.
    player->SetupLight(1, 1);
    Seconds(0.5f);
    player->SetupLight(3, 2);
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(player->intensity(), 3.0f);  // the dark call's timer was stopped
}

}  // namespace
