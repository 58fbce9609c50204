#pragma once
// Seeded random numbers. Every generator of a fight derives from the world seed (see
// World::MakeRandom), so the same seed and the same input give the same fight on every machine:
// the algorithm is our own (xoshiro128**), not the standard library's distributions.
#include <cstdint>
#include <string_view>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1);

    /// Whole number from `a` to `b` − 1; `a` when b <= a.
    int Next(int a, int b);
    /// Float in [0, 1).
    float Value();
    /// Float in [a, b).
    float Range(float a, float b) { return a + (b - a) * Value(); }
    uint32_t NextU32();
    /// A draw of the standard normal distribution (mean 0, spread 1).
    double Normal();
    /// A draw of the log-normal distribution whose median is `median` and whose logarithm has
    /// the spread `spread`: human reaction times, which are skewed toward the slow side.
    double LogNormal(double median, double spread) { return median * Exp(spread * Normal()); }

    /// exp and log in basic arithmetic only, so a seed draws the same numbers whatever maths
    /// library the build links (the browser build's differs from the desktop's in the last bit).
    static double Exp(double x);
    static double Log(double x);

    /// A 64-bit seed made from a parent seed and a stream name (FNV-1a of the name mixed in).
    static uint64_t Derive(uint64_t seed, std::string_view stream);

private:
    uint32_t s_[4];
};

}  // namespace engine
