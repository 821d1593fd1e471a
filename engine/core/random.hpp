#pragma once
// The one seeded random source of the process. Everything that draws game
// randomness goes through it, so a headless run with the same seed and input
// replays exactly. Ranges follow the engine convention the game was written
// against: integer ranges exclude the upper bound, float ranges include it.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed) { Engine().seed(seed); }
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(Engine());
    }
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        // Portable across standard libraries: built from raw 32-bit draws.
        double u = static_cast<double>(Engine()() & 0xFFFFFFFFu) / 4294967295.0;
        return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
    }
    // Uniform float in [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }

    static std::mt19937_64& Engine() {
        static std::mt19937_64 e(0x5eed);
        return e;
    }
};

}  // namespace engine
