#pragma once

#include <vector>

namespace hexpop::sfx {

// Level measurements of an interleaved buffer, in dBFS (full scale = 1.0).
struct Levels {
    double peak_db = -200.0;
    double rms_db = -200.0;
    // Loudness of a clip as the game's mix hears it: the highest RMS over any
    // 50 ms window (10 ms hop), all channels together. Whole-clip RMS would
    // punish short clips for their silent tails.
    double loudness_db = -200.0;
    double seconds = 0.0;
};

inline constexpr double kLoudnessWindowSeconds = 0.050;

double ToDb(double linear);
double FromDb(double db);

Levels Measure(const std::vector<float>& samples, int channels);

// Look-ahead brick-wall limiter: no sample leaves above `ceiling` (linear).
// Channels share one gain so the stereo image does not wander. The gain dips
// smoothly over ~5 ms either side of an over, and is 1 where nothing is over.
void Limit(std::vector<float>& samples, int channels, double ceiling);

// Gain to `target_db` loudness (or whole-clip RMS when `use_rms`), limiting
// to `ceiling_db`; repeats a few times because limiting lowers loudness.
// Returns the levels reached.
Levels Normalise(std::vector<float>& samples, int channels, double target_db, double ceiling_db, bool use_rms);

}  // namespace hexpop::sfx
