/*
 * Measures and sets the loudness of interleaved audio. Normalise drives the rest: it measures,
 * applies a gain towards the target, has Limit pull down peaks over the ceiling, and measures
 * again, since limiting also lowers loudness. All three work on whole frames, and Limit gives
 * every channel of a frame the same gain, which keeps the stereo balance.
 */
#include "tools/sfx_baker/levels.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

#include "tools/sfx_baker/signal.hpp"

namespace hexpop::sfx {

// The floor meets the curve at 1e-10, which is -200 dB, and keeps log10 away from zero.
double ToDb(double linear) { return linear > 1e-10 ? 20.0 * std::log10(linear) : -200.0; }
double FromDb(double db) { return std::pow(10.0, db / 20.0); }

Levels Measure(const std::vector<float>& samples, int channels) {
    Levels lv;
    const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
    const std::size_t frames = samples.size() / ch;
    lv.seconds = Seconds(frames);
    if (frames == 0) return lv;
    double peak = 0.0;
    std::vector<double> energy(frames + 1, 0.0);  // prefix sums of squared frames
    for (std::size_t f = 0; f < frames; ++f) {
        double e = 0.0;
        for (std::size_t c = 0; c < ch; ++c) {
            const double x = samples[f * ch + c];
            peak = std::max(peak, std::abs(x));
            e += x * x;
        }
        // Energy is averaged over channels, so a tone in one of two channels reads 3 dB lower than
        // in both.
        energy[f + 1] = energy[f] + e / static_cast<double>(ch);
    }
    lv.peak_db = ToDb(peak);
    lv.rms_db = ToDb(std::sqrt(energy[frames] / static_cast<double>(frames)));
    // A clip shorter than the window is measured whole, making loudness equal to RMS.
    const std::size_t win = std::min(frames, Frames(kLoudnessWindowSeconds));
    const std::size_t hop = std::max<std::size_t>(1, Frames(0.010));
    double best = 0.0;
    for (std::size_t start = 0; start + win <= frames; start += hop) {
        best = std::max(best, (energy[start + win] - energy[start]) / static_cast<double>(win));
    }
    lv.loudness_db = ToDb(std::sqrt(best));
    return lv;
}

void Limit(std::vector<float>& samples, int channels, double ceiling) {
    const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
    const std::size_t frames = samples.size() / ch;
    if (frames == 0) return;
    std::vector<double> need(frames, 1.0);
    bool any = false;
    for (std::size_t f = 0; f < frames; ++f) {
        double p = 0.0;
        for (std::size_t c = 0; c < ch; ++c) p = std::max(p, static_cast<double>(std::abs(samples[f * ch + c])));
        if (p > ceiling) {
            // With a ceiling of 0.5, a peak of 0.8 needs a gain of 0.625.
            need[f] = ceiling / p;
            any = true;
        }
    }
    if (!any) return;
    // Sliding minimum over ±w, then a moving average over ±w of that: every
    // window averaged at frame n covers n, so the result never exceeds need[n].
    const std::size_t w = Frames(0.005);
    std::vector<double> held(frames);
    std::deque<std::size_t> q;
    std::size_t next = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        const std::size_t hi = std::min(frames - 1, f + w);
        while (next <= hi) {
            while (!q.empty() && need[q.back()] >= need[next]) q.pop_back();
            // The queue holds indices whose gains increase from front to back, so the front is the
            // window's minimum. Each index enters once, keeping the cost linear.
            q.push_back(next++);
        }
        while (q.front() + w < f) q.pop_front();
        held[f] = need[q.front()];
    }
    std::vector<double> prefix(frames + 1, 0.0);
    for (std::size_t f = 0; f < frames; ++f) prefix[f + 1] = prefix[f] + held[f];
    for (std::size_t f = 0; f < frames; ++f) {
        const std::size_t lo = f >= w ? f - w : 0;
        const std::size_t hi = std::min(frames, f + w + 1);
        // The minimum with need[f] guards against rounding in the prefix sums. Dividing by hi - lo
        // keeps the shortened windows at both ends correct.
        const double g = std::min(need[f], (prefix[hi] - prefix[lo]) / static_cast<double>(hi - lo));
        for (std::size_t c = 0; c < ch; ++c) samples[f * ch + c] = static_cast<float>(samples[f * ch + c] * g);
    }
}

Levels Normalise(std::vector<float>& samples, int channels, double target_db, double ceiling_db, bool use_rms) {
    const double ceiling = FromDb(ceiling_db);
    Levels lv = Measure(samples, channels);
    for (int pass = 0; pass < 6; ++pass) {
        const double now = use_rms ? lv.rms_db : lv.loudness_db;
        if (now <= -199.0) return lv;  // silence: nothing to scale
        const double diff = target_db - now;
        // The first pass never stops here, so Limit runs even when the level already matches. If
        // the ceiling makes the target unreachable, the loop ends after six passes and the level
        // reached is returned.
        if (pass > 0 && std::abs(diff) < 0.05) break;
        const auto g = static_cast<float>(FromDb(diff));
        for (float& x : samples) x *= g;
        Limit(samples, channels, ceiling);
        lv = Measure(samples, channels);
    }
    return lv;
}

}  // namespace hexpop::sfx
