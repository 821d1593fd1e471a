#pragma once

#include <cstdint>

namespace hexpop::sfx {

// Seeded pseudo-random source (SplitMix64). Used instead of <random> so that
// every bake produces the same bytes whatever the standard library does with
// its distributions.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Uniform white noise sample in [-1, 1).
    float White() { return static_cast<float>(2.0 * Unit() - 1.0); }

private:
    std::uint64_t state_;
};

}  // namespace hexpop::sfx
