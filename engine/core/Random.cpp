#include "engine/core/Random.hpp"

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

uint64_t Random::Derive(uint64_t seed, std::string_view stream) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char ch : stream) h = (h ^ ch) * 0x100000001b3ull;
    uint64_t x = seed ^ h;
    return SplitMix(x);
}

}  // namespace engine
