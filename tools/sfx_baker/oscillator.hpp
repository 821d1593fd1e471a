#pragma once

#include <functional>

#include "tools/sfx_baker/signal.hpp"

namespace hexpop::sfx {

enum class Wave { kSine, kTriangle, kSquare, kSaw, kPulse25 };

// Frequency in Hz as a function of time in seconds since the note began.
using PitchCurve = std::function<double(double)>;

PitchCurve Constant(double hz);
// Exponential glide from `from_hz` to `to_hz` over `seconds`, then holds.
// shape > 1 lingers near the start, < 1 moves fast at first.
PitchCurve Glide(double from_hz, double to_hz, double seconds, double shape = 1.0);
// Sine vibrato of `depth` semitones at `rate` Hz, faded in after `delay` s.
PitchCurve WithVibrato(PitchCurve base, double rate, double depth, double delay = 0.0);

// Band-limited (polyBLEP) oscillator, peak amplitude 1. `phase` in cycles.
Signal Osc(Wave wave, double seconds, const PitchCurve& hz, double phase = 0.0);
Signal Osc(Wave wave, double seconds, double hz, double phase = 0.0);

// Several detuned copies (spread in cents, symmetric), averaged: a chorus-thick
// tone for pads and brass.
Signal Unison(Wave wave, double seconds, double hz, int voices, double spread_cents);

// Two-operator FM: sin(carrier + index(t)·sin(ratio·carrier)). The index falls
// exponentially from `index` with time constant `index_tau`, giving a bright
// strike that mellows; the amplitude is left flat (shape it afterwards).
Signal Fm(double seconds, const PitchCurve& hz, double ratio, double index, double index_tau);

// Struck metal/glass: an FM pair with an inharmonic ratio, decaying by `tau`.
Signal FmBell(double seconds, double hz, double ratio, double index, double tau);

}  // namespace hexpop::sfx
