#pragma once
// The game's seeded random source. Everything that draws game randomness (ball
// colours, stage picks, anything the game reads back) goes through it, so a
// headless run with the same seed and input replays exactly. Visual-only draws
// (particles, shakes, animation offsets) come from engine::VisualRandom and
// never advance this stream. Ranges follow the engine convention the game was
// written against: integer ranges exclude the upper bound, float ranges
// include it. Draws are portable across standard libraries (RandomStream).
#include <cstdint>

#include "engine/core/random_stream.hpp"
#include "engine/core/visual_random.hpp"

namespace engine {

class Random {
public:
    // Seeds this source with `seed` and VisualRandom with VisualRandom::SeedFor(seed).
    static void Seed(uint64_t seed) {
        Stream().Seed(seed);
        VisualRandom::Seed(VisualRandom::SeedFor(seed));
    }
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) { return Stream().Range(minInclusive, maxExclusive); }
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) { return Stream().Range(minInclusive, maxInclusive); }
    // Uniform float in [0, 1].
    static float Value() { return Stream().Value(); }

    static RandomStream& Stream() {
        static RandomStream s(VisualRandom::kDefaultGameSeed);
        return s;
    }
};

}  // namespace engine
