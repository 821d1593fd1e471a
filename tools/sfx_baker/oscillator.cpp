/*
 * Generates raw tones sample by sample: plain waveforms, detuned stacks of them and two-operator
 * FM. Pitch is either a fixed number or a PitchCurve, a function of time in seconds that can be
 * wrapped in another, as WithVibrato does. Every generator keeps its phase in cycles and advances
 * it by frequency over sample rate, so a changing pitch bends the wave without a jump.
 */
#include "tools/sfx_baker/oscillator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "tools/sfx_baker/envelope.hpp"

namespace hexpop::sfx {

namespace {

// Correction around a unit step discontinuity; t is the phase in cycles, dt
// the phase increment per sample.
double PolyBlep(double t, double dt) {
    // Just after the step the correction runs from -1 to 0, just before it from 0 to 1. With dt =
    // 0.01, t = 0.005 gives -0.25 and t = 0.995 gives 0.25, so a square's edge passes through
    // -0.75 and 0.75 instead of jumping.
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Wrap(double p) { return p - std::floor(p); }

// sin(2π·p) from a table with linear interpolation; error below 1e-6, a
// fraction of one 16-bit step, and several times cheaper than std::sin.
constexpr std::size_t kSineSize = 4096;

// Built on first use; C++ makes that initialisation thread-safe, so concurrent bakes can share it.
// The extra entry gives index 4095 a right-hand neighbour to interpolate towards.
const std::array<float, kSineSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kSineSize + 1> t{};
        for (std::size_t i = 0; i <= kSineSize; ++i) {
            t[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSineSize));
        }
        return t;
    }();
    return table;
}

double TableSin(double p) {
    const double x = Wrap(p) * kSineSize;
    const auto i = static_cast<std::size_t>(x);
    const double frac = x - static_cast<double>(i);
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * frac;
}

// Expects p already wrapped to one cycle. The correction is added at a rising edge and subtracted
// at a falling one; the shifted phase is 0 where the wave falls, at p = 0.5 or 0.25. Sine and
// triangle have no jump to correct.
double Sample(Wave wave, double p, double dt) {
    switch (wave) {
        case Wave::kSine: return TableSin(p);
        case Wave::kTriangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        case Wave::kSaw: return 2.0 * p - 1.0 - PolyBlep(p, dt);
        case Wave::kSquare: return (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 0.5), dt);
        case Wave::kPulse25: return (p < 0.25 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 0.75), dt);
    }
    return 0.0;
}

// Templated on the pitch source so fixed-pitch bells inline it.
template <typename PitchAt>
Signal FmCore(double seconds, const PitchAt& hz, double ratio, double index, double index_tau) {
    Signal out(Frames(seconds));
    double pc = 0.0;
    double pm = 0.0;
    double idx = index / kTwoPi;                                     // in cycles, as TableSin takes them
    // After index_tau seconds the index is down to 1/e, about 37%, of its start.
    const double fall = std::exp(-1.0 / (index_tau * kSampleRate));  // per-sample index decay
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double f = hz(Seconds(i));
        out[i] = static_cast<float>(TableSin(pc + idx * TableSin(pm)));
        idx *= fall;
        pc = Wrap(pc + f / kSampleRate);
        pm = Wrap(pm + f * ratio / kSampleRate);
    }
    return out;
}

}  // namespace

PitchCurve Constant(double hz) {
    return [hz](double) { return hz; };
}

// Moves evenly in pitch rather than in hertz: 220 to 880 with shape 1 is at 440 halfway. Both
// frequencies must be positive for the logarithm. The pitch stays at to_hz afterwards, and from
// the start when seconds is 0.
PitchCurve Glide(double from_hz, double to_hz, double seconds, double shape) {
    const double ratio = std::log(to_hz / from_hz);
    return [=](double t) {
        const double u = seconds > 0.0 ? std::min(1.0, t / seconds) : 1.0;
        return from_hz * std::exp(ratio * std::pow(u, shape));
    };
}

PitchCurve WithVibrato(PitchCurve base, double rate, double depth, double delay) {
    return [base = std::move(base), rate, depth, delay](double t) {
        // Fades in over 0.2 s, so with a delay of 0.3 the depth is half reached at 0.4 s.
        const double fade = t <= delay ? 0.0 : std::min(1.0, (t - delay) / 0.2);
        const double semis = depth * fade * std::sin(kTwoPi * rate * t);
        return base(t) * std::pow(2.0, semis / 12.0);
    };
}

Signal Osc(Wave wave, double seconds, const PitchCurve& hz, double phase) {
    Signal out(Frames(seconds));
    double p = Wrap(phase);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double dt = hz(Seconds(i)) / kSampleRate;
        out[i] = static_cast<float>(Sample(wave, p, dt));
        p = Wrap(p + dt);
    }
    return out;
}

Signal Osc(Wave wave, double seconds, double hz, double phase) {
    // Fixed pitch is most of the music's notes: skip the per-sample curve call.
    Signal out(Frames(seconds));
    const double dt = hz / kSampleRate;
    double p = Wrap(phase);
    for (float& x : out) {
        x = static_cast<float>(Sample(wave, p, dt));
        p += dt;
        // One subtraction is enough as long as hz is below the sample rate.
        if (p >= 1.0) p -= 1.0;
    }
    return out;
}

Signal Unison(Wave wave, double seconds, double hz, int voices, double spread_cents) {
    Signal out(Frames(seconds), 0.0f);
    // Returns silence of the full length and keeps the 1/voices gain from dividing by zero.
    if (voices < 1) return out;
    for (int v = 0; v < voices; ++v) {
        // Spreads voices evenly over -1 to 1: three voices at 10 cents sit at -10, 0 and +10. A
        // lone voice stays on pitch and avoids dividing by voices - 1.
        const double pos = voices == 1 ? 0.0 : (2.0 * v / (voices - 1) - 1.0);
        const double f = hz * std::pow(2.0, pos * spread_cents / 1200.0);
        // Spread start phases so the voices do not all line up at t = 0.
        MixInto(out, Osc(wave, seconds, f, 0.37 * v), 0.0, 1.0 / voices);
    }
    return out;
}

Signal Fm(double seconds, const PitchCurve& hz, double ratio, double index, double index_tau) {
    return FmCore(seconds, hz, ratio, index, index_tau);
}

Signal FmBell(double seconds, double hz, double ratio, double index, double tau) {
    // The modulation decays with 0.6 of tau, so overtones fade ahead of the note itself.
    Signal s = FmCore(
        seconds, [hz](double) { return hz; }, ratio, index, tau * 0.6);
    ApplyAttackDecay(s, 0.001, tau);
    return s;
}

}  // namespace hexpop::sfx
