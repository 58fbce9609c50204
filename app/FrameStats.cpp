/*
 * Picks quantiles from a copy of the recorded frame times, which keep their order, and prints them
 * in milliseconds.
 */
#include "app/FrameStats.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app {

double FrameStats::Quantile(double q) const {
    if (seconds_.empty()) return 0.0;
    std::vector<double> sorted = seconds_;
    // With 10 frames, q 0.9 gives rank 9, index 8; q 0 gives the smallest.
    const size_t rank = static_cast<size_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size())));
    const size_t at = rank == 0 ? 0 : rank - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(at), sorted.end());
    return sorted[at];
}

std::string FrameStats::Summary() const {
    return fmt::format("frames {}: median {:.1f} ms, p90 {:.1f} ms, p99 {:.1f} ms", count(), Quantile(0.5) * 1e3, Quantile(0.9) * 1e3,
                       Quantile(0.99) * 1e3);
}

}  // namespace app
