#pragma once
// FrameStats: the real time each window frame took, summed up when the run ends (--frame-stats):
// how many frames, the median, the 90th and the 99th percentile. The first frame (start-up and
// the first rasterising) is left out.
#include <string>
#include <vector>

namespace app {

class FrameStats {
public:
    FrameStats() { seconds_.reserve(1 << 16); }  // about 18 minutes at 60 frames a second
    /// One frame of `seconds` real time.
    void Add(double seconds) { seconds_.push_back(seconds); }
    size_t count() const { return seconds_.size(); }
    /// The frame time below which a share `q` (0 … 1) of the frames fall, in seconds (nearest rank).
    double Quantile(double q) const;
    /// "frames 1200: median 7.9 ms, p90 10.2 ms, p99 14.8 ms"
    std::string Summary() const;

private:
    std::vector<double> seconds_;
};

}  // namespace app
