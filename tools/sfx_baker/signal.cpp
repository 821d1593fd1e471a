/*
 * Converts between times, notes and sample counts, and edits sample buffers in place without
 * changing their length.
 */
#include "tools/sfx_baker/signal.hpp"

#include <algorithm>
#include <cmath>

namespace hexpop::sfx {

std::size_t Frames(double seconds) {
    // Written as a negation so that NaN also gives 0, along with zero and negative times.
    if (!(seconds > 0.0)) return 0;
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

double Seconds(std::size_t frames) { return static_cast<double>(frames) / kSampleRate; }

Signal Silence(double seconds) { return Signal(Frames(seconds), 0.0f); }

void MixInto(Signal& dst, const Signal& src, double at_seconds, double gain) {
    const std::size_t at = Frames(at_seconds);
    // Also keeps the unsigned subtraction below from wrapping.
    if (at >= dst.size()) return;
    const std::size_t n = std::min(src.size(), dst.size() - at);
    const auto g = static_cast<float>(gain);
    for (std::size_t i = 0; i < n; ++i) dst[at + i] += src[i] * g;
}

void Scale(Signal& s, double gain) {
    const auto g = static_cast<float>(gain);
    for (float& x : s) x *= g;
}

void FadeIn(Signal& s, double seconds) {
    const std::size_t n = std::min(Frames(seconds), s.size());
    for (std::size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(Signal& s, double seconds) {
    const std::size_t n = std::min(Frames(seconds), s.size());
    const std::size_t start = s.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // The last sample lands exactly on 0: with n = 4 the factors are 0.75, 0.5, 0.25 and 0.
        s[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
    }
}

// Twelve semitones double the frequency, so 81 gives 880 Hz; fractional notes work too.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace hexpop::sfx
