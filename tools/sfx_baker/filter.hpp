#pragma once

#include "tools/sfx_baker/oscillator.hpp"
#include "tools/sfx_baker/signal.hpp"

namespace hexpop::sfx {

enum class FilterType { kLowPass, kHighPass, kBandPass };

// Second-order section with the usual cookbook coefficients. Band-pass has
// 0 dB gain at the centre. Coefficients can be changed between samples
// (state is kept), which is how the sweeping filters below work.
class Biquad {
public:
    Biquad(FilterType type, double hz, double q) { Set(type, hz, q); }

    void Set(FilterType type, double hz, double q);
    float Process(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void Filter(Signal& s, FilterType type, double hz, double q = 0.707);
// Cutoff/centre follows `hz(t)`; coefficients are refreshed every 16 samples.
void FilterSweep(Signal& s, FilterType type, const PitchCurve& hz, double q = 0.707);

// Removes DC and sub-audio drift (first-order high-pass at `hz`).
void DcBlock(Signal& s, double hz = 20.0);

}  // namespace hexpop::sfx
