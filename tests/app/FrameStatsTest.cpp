/*
 * Checks that Quantile gives 0 without frames and otherwise the length of a frame that was added.
 */
#include "app/FrameStats.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, PercentilesByNearestRank) {
    app::FrameStats stats;
    EXPECT_EQ(stats.Quantile(0.5), 0.0);
    // 100 frames of 1 … 100 ms, added out of order.
    for (int i = 100; i >= 1; --i) stats.Add(i / 1000.0);
    // Of 100 frames, 0.5 picks the 50th shortest, 50 ms.
    EXPECT_DOUBLE_EQ(stats.Quantile(0.5), 0.050);
    EXPECT_DOUBLE_EQ(stats.Quantile(0.9), 0.090);
    EXPECT_DOUBLE_EQ(stats.Quantile(0.99), 0.099);
    EXPECT_DOUBLE_EQ(stats.Quantile(1.0), 0.100);
    EXPECT_EQ(stats.Summary(), "frames 100: median 50.0 ms, p90 90.0 ms, p99 99.0 ms");
}

}  // namespace
