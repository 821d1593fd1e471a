#pragma once
// The random source of what is only seen: particle emission, shakes (camera
// and objects), animation offsets, the paths of fly-away effects. Kept apart
// from engine::Random so that adding an effect, or running with no renderer
// (where particles are not simulated), leaves the game's draws alone.
// Engine::Random::Seed seeds it too, with a seed derived from the game seed,
// so seeded runs replay their effects as well.
//
// Rule for callers: a draw whose result the game reads back (a colour, a
// cell, a stage, anything that changes what the player can do next or what
// is saved) comes from engine::Random; a draw that only changes pixels comes
// from here.
#include <cstdint>

#include "engine/core/random_stream.hpp"

namespace engine {

class VisualRandom {
public:
    static void Seed(uint64_t seed) { Stream().Seed(seed); }
    // The seed this source gets for a game seed: a SplitMix64 finaliser over the
    // seed and a fixed offset, so the two streams never start alike (not even
    // for seed 0) and nearby game seeds give unrelated effect streams.
    static constexpr uint64_t SeedFor(uint64_t gameSeed) {
        uint64_t z = gameSeed + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Draws as engine::Random's (integer ranges exclude the upper bound, float ranges include it).
    static int Range(int minInclusive, int maxExclusive) { return Stream().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Stream().Range(minInclusive, maxInclusive); }
    static float Value() { return Stream().Value(); }

    static RandomStream& Stream() {
        static RandomStream s(SeedFor(kDefaultGameSeed));
        return s;
    }

    // The game seed engine::Random starts from when nobody seeds it.
    static constexpr uint64_t kDefaultGameSeed = 0x5eed;
};

}  // namespace engine
