#include "engine/core/Random.hpp"

#include <cmath>

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

Random::Random(uint64_t seed) {
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Next(int a, int b) {
    if (b <= a) return a;
    uint32_t range = uint32_t(int64_t(b) - int64_t(a));
    // Lemire's multiply-and-reject: unbiased for every range.
    uint64_t m = uint64_t(NextU32()) * range;
    uint32_t low = uint32_t(m);
    if (low < range) {
        uint32_t threshold = uint32_t(-range) % range;
        while (low < threshold) {
            m = uint64_t(NextU32()) * range;
            low = uint32_t(m);
        }
    }
    return int(int64_t(a) + int64_t(m >> 32));
}

float Random::Value() { return float(NextU32() >> 8) * (1.0f / 16777216.0f); }

double Random::Normal() {
    // Marsaglia's polar method: a point in the unit disc gives a normal draw through a log and a
    // square root (both exact or our own), no sine or cosine.
    for (;;) {
        const double u = 2.0 * Value() - 1.0, v = 2.0 * Value() - 1.0;
        const double s = u * u + v * v;
        if (s > 0.0 && s < 1.0) return u * std::sqrt(-2.0 * Log(s) / s);
    }
}

namespace {
constexpr double kLn2 = 0.693147180559945309417232121458;
// ln 2 in two parts, the first with its low bits zero, so that k · kLn2High is exact.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
}  // namespace

double Random::Exp(double x) {
    if (x > 700.0) return HUGE_VAL;
    if (x < -700.0) return 0.0;
    // e^x = 2^k · e^r with |r| ≤ ln 2 / 2; the series of e^r is exact to the double by its 16th term.
    const double k = std::floor(x / kLn2 + 0.5);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    double term = 1.0, sum = 1.0;
    for (int n = 1; n <= 16; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double Random::Log(double x) {
    if (!(x > 0.0)) return x == 0.0 ? -HUGE_VAL : NAN;
    // x = m · 2^e with m in [√½, √2); ln m = 2 atanh(s), s = (m − 1) / (m + 1), |s| < 0.18.
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0), s2 = s * s;
    double power = s, sum = 0.0;
    for (int n = 1; n <= 25; n += 2) {
        sum += power / n;
        power *= s2;
    }
    return e * kLn2 + 2.0 * sum;
}

uint64_t Random::Derive(uint64_t seed, std::string_view stream) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char ch : stream) h = (h ^ ch) * 0x100000001b3ull;
    uint64_t x = seed ^ h;
    return SplitMix(x);
}

}  // namespace engine
