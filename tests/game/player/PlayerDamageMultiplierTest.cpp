// Several skill balls make the slash, stand and jab hit harder for 3 s of game time.
#include "PlayerFixture.hpp"

#include "engine/core/Time.hpp"

namespace player_test {
namespace {

std::vector<int> Damages(const PlayerRig& r) {
    return {r.normalSlashBox->Damage, r.standBox->Damage, r.jabBox->Damage, r.slashBox->Damage};
}

TEST(PlayerDamageMultiplierTest, BallCountsScaleFromTheBaseValues) {
    const std::pair<int, int> rows[] = {{2, 2}, {3, 3}, {4, 4}, {1, 1}, {0, 1}, {5, 1}, {-1, 1}};
    for (auto [balls, factor] : rows) {
        SCOPED_TRACE(balls);
        PlayerRig r;
        r.multiplier->HandleAttackWithMultiplier(4);  // an earlier move: multipliers never compound
        r.multiplier->HandleAttackWithMultiplier(balls);
        EXPECT_EQ(Damages(r), (std::vector<int>{10 * factor, 12 * factor, 15 * factor, 20 * factor}));
    }
}

TEST(PlayerDamageMultiplierTest, TruncatesTowardZero) {
    PlayerRig r;
    r.normalSlashBox->Damage = 7;
    r.multiplier->isOriginalDamagesCached = false;
    r.multiplier->HandleAttackWithMultiplier(4);
    EXPECT_EQ(r.normalSlashBox->Damage, 28);
}

TEST(PlayerDamageMultiplierTest, TheBaseValuesReturnThreeGameSecondsAfterTheLastMove) {
    PlayerRig r;
    r.multiplier->HandleAttackWithMultiplier(3);
    r.Tick(120);  // 2 s
    r.multiplier->HandleAttackWithMultiplier(2);
    r.Tick(170);  // 2.83 s after the second move: still raised
    EXPECT_EQ(Damages(r), (std::vector<int>{20, 24, 30, 40}));
    r.Tick(12);
    EXPECT_EQ(Damages(r), (std::vector<int>{10, 12, 15, 20}));
}

TEST(PlayerDamageMultiplierTest, APausedGameNeverResetsAndSlowMotionStretchesTheWait) {
    PlayerRig r;
    r.multiplier->HandleAttackWithMultiplier(2);
    engine::Time::SetTimeScale(0);
    r.Tick(600);  // 10 s of real time, paused
    EXPECT_EQ(r.normalSlashBox->Damage, 20);
    engine::Time::SetTimeScale(0.1f);
    r.Tick(600);  // 10 s of real time are 1 s of game time
    EXPECT_EQ(r.normalSlashBox->Damage, 20);
    engine::Time::SetTimeScale(1);
    r.Tick(125);
    EXPECT_EQ(r.normalSlashBox->Damage, 10);
}

}  // namespace
}  // namespace player_test
