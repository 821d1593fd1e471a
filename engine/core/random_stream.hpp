#pragma once
// One seeded stream of random numbers. Every draw is built from raw 32-bit
// values of mt19937_64 (whose output the C++ standard fixes bit for bit), never
// from the standard distributions (whose algorithms differ between standard
// libraries), so a seed gives the same sequence with every compiler.
//
// Ranges follow the engine convention the game was written against: integer
// ranges exclude the upper bound, float ranges include it.
#include <cstdint>
#include <random>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed) : engine_(seed) {}

    void Seed(uint64_t seed) { engine_.seed(seed); }

    // The low 32 bits of the next 64-bit output.
    uint32_t NextUInt32() { return static_cast<uint32_t>(engine_() & 0xFFFFFFFFu); }

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    // Rejection sampling: raw values at or above the largest multiple of the
    // span are drawn again, so every result is exactly equally likely.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        constexpr uint64_t kValues = uint64_t{1} << 32;
        const uint64_t bound = kValues - kValues % span;
        uint64_t u = NextUInt32();
        while (u >= bound) u = NextUInt32();
        return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(u % span));
    }

    // Uniform float in [minInclusive, maxInclusive]; minInclusive when the range is empty.
    // One raw value scaled in double precision, then rounded once to float.
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        const double u = static_cast<double>(NextUInt32()) / 4294967295.0;
        return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
    }

    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
