// The shipped bot profiles: each one's reaction times follow its log-normal, on keys and on a
// touch screen, and the draws are made of basic arithmetic only (the same on every build).
#include "game/bot/BotProfile.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/World.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TEST(BotProfile, ReactionTimesFollowEachProfilesLogNormalOnKeysAndOnTouch) {
    engine::World world;
    auto& assets = world.GetSubsystem<engine::Assets>();
    // Quantiles of the standard normal: a log-normal's q-quantile is median · e^(spread · z).
    struct Quantile {
        double q, z;
    };
    constexpr Quantile kQuantiles[] = {{0.05, -1.6449}, {0.25, -0.6745}, {0.5, 0.0}, {0.75, 0.6745}, {0.95, 1.6449}};
    constexpr int kDraws = 20000;
    for (const char* name : {"beginner", "casual", "skilled", "expert"}) {
        const game::BotProfile* loaded = assets.Load<game::BotProfile>(game::BotProfile::PathOf(name));
        ASSERT_NE(loaded, nullptr) << name;
        EXPECT_EQ(loaded->name, name);
        for (bool touch : {false, true}) {
            SCOPED_TRACE(std::string(name) + (touch ? " on touch" : " on keys"));
            game::BotProfile p = *loaded;
            p.touch = touch;
            engine::Random random(world.MakeRandom("bot"));
            std::vector<double> draws;
            for (int i = 0; i < kDraws; ++i) draws.push_back(p.DrawReaction(random));
            std::sort(draws.begin(), draws.end());
            const double median = touch ? p.touchReactionMedian : p.reactionMedian;
            const double spread = touch ? p.touchReactionSpread : p.reactionSpread;
            for (const Quantile& q : kQuantiles) {
                const double expected = median * std::exp(spread * q.z);
                const double drawn = draws[static_cast<size_t>(q.q * kDraws)];
                EXPECT_NEAR(drawn / expected, 1.0, 0.03) << "quantile " << q.q;
            }
            EXPECT_GT(draws.front(), 0.0);
        }
    }
    // Touch play is slower than keys for every kind of player.
    for (const char* name : {"beginner", "casual", "skilled", "expert"}) {
        const game::BotProfile* p = assets.Load<game::BotProfile>(game::BotProfile::PathOf(name));
        EXPECT_GT(p->touchReactionMedian, p->reactionMedian) << name;
    }
}

TEST(BotProfile, TheArithmeticExpAndLogAgreeWithTheLibrarysToTheLastDigits) {
    for (double x : {-700.0, -20.0, -1.0, -1e-9, 0.0, 0.3, 1.0, 2.5, 50.0, 700.0}) EXPECT_NEAR(engine::Random::Exp(x) / std::exp(x), 1.0, 1e-14) << x;
    for (double x : {1e-300, 1e-9, 0.1, 0.5, 0.7071, 1.0, 1.5, 2.0, 1e9, 1e300})
        EXPECT_NEAR(engine::Random::Log(x), std::log(x), 1e-13 * std::max(1.0, std::fabs(std::log(x)))) << x;
    EXPECT_EQ(engine::Random::Log(1.0), 0.0);
}

}  // namespace
