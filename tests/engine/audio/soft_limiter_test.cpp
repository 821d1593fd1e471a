#include "engine/audio/soft_limiter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using engine::SoftLimiter;

namespace {
constexpr int kRate = 44100;

// Stereo frames of a sine on both channels, `left`/`right` its amplitudes.
std::vector<float> Sine(double seconds, double hz, float left, float right) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> out(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto s = static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
        out[2 * i] = left * s;
        out[2 * i + 1] = right * s;
    }
    return out;
}

float PeakOf(const std::vector<float>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, v.size()); ++i) p = std::max(p, std::abs(v[i]));
    return p;
}
}  // namespace

TEST(SoftLimiterTest, QuietMixPassesUntouchedOnlyDelayed) {
    SoftLimiter lim({});
    std::vector<float> in = Sine(0.2, 440, 0.4f, 0.3f);  // -8 dBFS, under the knee
    std::vector<float> out = in;
    lim.Process(out.data(), out.size() / 2);
    const std::size_t lag = 2 * lim.LatencyFrames();
    ASSERT_GT(lag, 0u);
    for (std::size_t i = 0; i < lag; ++i) EXPECT_EQ(out[i], 0.0f);
    for (std::size_t i = lag; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - lag]) << i;
}

TEST(SoftLimiterTest, PileUpsStayUnderTheCeilingWithASteadyGainAndOneImage) {
    // Four loud sounds summed (peak 3.2), a burst out of silence, in odd-sized
    // device buffers: nothing reaches the ceiling, the gain does not flutter
    // while the pile-up lasts, and left and right keep their 2:1 balance.
    std::vector<float> in(2 * kRate / 10, 0.0f);
    const std::vector<float> burst = Sine(0.5, 220, 3.2f, 1.6f);
    in.insert(in.end(), burst.begin(), burst.end());
    std::vector<float> out = in;
    SoftLimiter lim({});
    for (std::size_t at = 0, n = 0; at < out.size() / 2; at += n) {
        n = std::min<std::size_t>(out.size() / 2 - at, 333 + at % 700);
        lim.Process(out.data() + 2 * at, n);
    }
    EXPECT_LT(PeakOf(out), lim.ceiling());
    EXPECT_GT(PeakOf(out), 0.7f);  // turned down, not muted

    // Peak per 10 ms, from 50 ms into the burst: within 0.5 dB of each other.
    const std::size_t start = 2 * (kRate / 10 + kRate / 20 + lim.LatencyFrames());
    const std::size_t win = 2 * kRate / 100;
    float lo = 10, hi = 0;
    for (std::size_t at = start; at + win < out.size(); at += win) {
        const float p = PeakOf(out, at, at + win);
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
    EXPECT_LT(20 * std::log10(hi / lo), 0.5f);
    for (std::size_t i = start; i < out.size(); i += 2) {
        if (std::abs(out[i]) > 0.05f) {
            ASSERT_NEAR(out[i] / out[i + 1], 2.0f, 1e-3f) << i;
        }
    }
}

TEST(SoftLimiterTest, TheGainFallsBeforeAClickNotOnIt) {
    // A single full-scale spike on a quiet tone: the tone is turned down over
    // the look-ahead before the spike comes out, never by a step.
    std::vector<float> in = Sine(0.1, 300, 0.2f, 0.2f);
    const std::size_t spike = in.size() / 4;
    in[2 * spike] = in[2 * spike + 1] = 2.0f;
    std::vector<float> out = in;
    SoftLimiter lim({});
    lim.Process(out.data(), out.size() / 2);
    const std::size_t lag = lim.LatencyFrames();
    EXPECT_LT(std::abs(out[2 * (spike + lag)]), lim.ceiling());
    float steepest = 0;
    for (std::size_t f = lag + 1; f < out.size() / 2; ++f) {
        if (f - lag == spike || f - lag - 1 == spike) continue;
        const float before = in[2 * (f - lag - 1)], now = in[2 * (f - lag)];
        if (std::abs(before) < 0.05f || std::abs(now) < 0.05f) continue;
        const float g0 = out[2 * (f - 1)] / before, g1 = out[2 * f] / now;
        steepest = std::max(steepest, std::abs(g1 - g0));
    }
    EXPECT_LT(steepest, 0.02f);
}
