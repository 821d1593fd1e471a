/*
 * Shapes the spectrum of a signal in place with recursive filters. Filter runs the whole buffer
 * through one Biquad setting, while FilterSweep keeps re-deriving the setting from a curve as the
 * samples flow. Each call starts with empty filter history, so a sound must be filtered as one
 * buffer, not in pieces.
 */
#include "tools/sfx_baker/filter.hpp"

#include <algorithm>
#include <cmath>

namespace hexpop::sfx {

void Biquad::Set(FilterType type, double hz, double q) {
    // Keep the cutoff strictly inside (0, Nyquist) so sweeps that overshoot stay stable.
    const double f = std::clamp(hz, 10.0, 0.45 * kSampleRate);
    const double w = kTwoPi * f / kSampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
        case FilterType::kLowPass:
            b0 = (1.0 - cw) / 2.0;
            b1 = 1.0 - cw;
            b2 = b0;
            break;
        case FilterType::kHighPass:
            b0 = (1.0 + cw) / 2.0;
            b1 = -(1.0 + cw);
            b2 = b0;
            break;
        case FilterType::kBandPass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Dividing through by a0 here lets Process skip that division on each sample.
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void Filter(Signal& s, FilterType type, double hz, double q) {
    Biquad f(type, hz, q);
    for (float& x : s) x = f.Process(x);
}

void FilterSweep(Signal& s, FilterType type, const PitchCurve& hz, double q) {
    Biquad f(type, hz(0.0), q);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Set leaves the input and output history alone, so a refresh in mid-buffer does not
        // restart the filter.
        if (i % 16 == 0) f.Set(type, hz(Seconds(i)), q);
        s[i] = f.Process(s[i]);
    }
}

void DcBlock(Signal& s, double hz) {
    const double r = std::exp(-kTwoPi * hz / kSampleRate);
    double x1 = 0.0;
    double y1 = 0.0;
    for (float& x : s) {
        // A constant input makes x - x1 zero, leaving y to shrink by r per sample.
        const double y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        x = static_cast<float>(y);
    }
}

}  // namespace hexpop::sfx
