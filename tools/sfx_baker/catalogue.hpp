#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/sfx_baker/levels.hpp"

namespace hexpop::sfx {

enum class ClipKind { kEffect, kMusic };

// One entry of the game's audio catalogue: the clip's name (as the game
// refers to it, also the file's stem) and how to make it.
struct ClipRecipe {
    std::string name;
    ClipKind kind;
    std::function<std::vector<float>()> render;  // mono for effects, stereo for music
};

// Every clip, in the catalogue's declaration order.
const std::vector<ClipRecipe>& Catalogue();

// Level targets. Effects and jingles share one short-term loudness so no
// sound jumps out; music sits well under them. Both leave headroom: several
// effects and the music are summed by the mixer, and the master limiter
// should only have to catch the rare pile-up.
inline constexpr double kEffectLoudnessDb = -15.0;
inline constexpr double kMusicRmsDb = -27.0;
inline constexpr double kCeilingDb = -4.0;
inline constexpr float kMusicQuality = 0.5f;  // Ogg Vorbis VBR, about 160 kb/s

struct BakedClip {
    std::string name;
    int channels = 1;
    bool loop = false;
    std::vector<float> samples;  // interleaved, final levels
    Levels levels;
    std::vector<std::uint8_t> ogg;  // music: the encoded file, made with the clip
    double bake_ms = 0.0;           // synthesis, levelling and encoding time
};

BakedClip Bake(const ClipRecipe& recipe);

// Bakes every recipe, several at once on up to `threads` threads. Clips are
// independent, so the result (in catalogue order) does not depend on the
// thread count. Rethrows the first failure.
std::vector<BakedClip> BakeAll(const std::vector<ClipRecipe>& recipes, unsigned threads);

// Creates <out>/audio (and parents) or throws std::runtime_error; called
// before baking so a bad destination fails at once.
std::filesystem::path PrepareOutput(const std::filesystem::path& out);

// Writes <out>/audio/<name>.wav for every effect, <out>/audio/<name>.ogg for
// the music, and <out>/audio/Audio Center.json.
// Throws std::runtime_error on I/O failure; files already in place stay intact.
void WriteAll(const std::filesystem::path& out, const std::vector<BakedClip>& clips);

}  // namespace hexpop::sfx
