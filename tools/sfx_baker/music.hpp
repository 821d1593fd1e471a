#pragma once

#include <vector>

// The two background loops, stereo interleaved at kSampleRate, each exactly
// one loop long and joining itself seamlessly.
namespace hexpop::sfx {

inline constexpr int kMusicChannels = 2;

// Map screen: relaxed, F major, 80 BPM, 8 bars (24 s).
std::vector<float> MapMusic();

// Inside a stage: upbeat, C major, 120 BPM, 12 bars (24 s).
std::vector<float> LevelMusic();

}  // namespace hexpop::sfx
