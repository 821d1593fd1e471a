#pragma once

#include <vector>

// The two background pieces, stereo interleaved at kSampleRate, each exactly
// one loop long and joining itself seamlessly: each is a few sections (intro,
// theme, variations, a contrasting part, outro) built from the sequencer's
// lines, the later ones varying the themes (PhraseWriter).
namespace hexpop::sfx {

inline constexpr int kMusicChannels = 2;

// Map screen: relaxed, F major, 80 BPM, 48 bars (2 min 24 s).
std::vector<float> MapMusic();

// Inside a stage: upbeat, C major, 120 BPM, 72 bars (2 min 24 s).
std::vector<float> LevelMusic();

}  // namespace hexpop::sfx
