#include "tools/sfx_baker/oscillator.hpp"

#include <cmath>
#include <utility>

#include "tools/sfx_baker/envelope.hpp"

namespace hexpop::sfx {

namespace {

// Correction around a unit step discontinuity; t is the phase in cycles, dt
// the phase increment per sample.
double PolyBlep(double t, double dt) {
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

double Sample(Wave wave, double p, double dt) {
  switch (wave) {
    case Wave::kSine:
      return std::sin(kTwoPi * p);
    case Wave::kTriangle:
      return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Wave::kSaw:
      return 2.0 * p - 1.0 - PolyBlep(p, dt);
    case Wave::kSquare:
      return (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 0.5), dt);
    case Wave::kPulse25:
      return (p < 0.25 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 0.75), dt);
  }
  return 0.0;
}

}  // namespace

PitchCurve Constant(double hz) {
  return [hz](double) { return hz; };
}

PitchCurve Glide(double from_hz, double to_hz, double seconds, double shape) {
  const double ratio = std::log(to_hz / from_hz);
  return [=](double t) {
    const double u = seconds > 0.0 ? std::min(1.0, t / seconds) : 1.0;
    return from_hz * std::exp(ratio * std::pow(u, shape));
  };
}

PitchCurve WithVibrato(PitchCurve base, double rate, double depth, double delay) {
  return [base = std::move(base), rate, depth, delay](double t) {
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
  return Osc(wave, seconds, Constant(hz), phase);
}

Signal Unison(Wave wave, double seconds, double hz, int voices, double spread_cents) {
  Signal out(Frames(seconds), 0.0f);
  if (voices < 1) return out;
  for (int v = 0; v < voices; ++v) {
    const double pos = voices == 1 ? 0.0 : (2.0 * v / (voices - 1) - 1.0);
    const double f = hz * std::pow(2.0, pos * spread_cents / 1200.0);
    // Spread start phases so the voices do not all line up at t = 0.
    MixInto(out, Osc(wave, seconds, f, 0.37 * v), 0.0, 1.0 / voices);
  }
  return out;
}

Signal Fm(double seconds, const PitchCurve& hz, double ratio, double index, double index_tau) {
  Signal out(Frames(seconds));
  double pc = 0.0;
  double pm = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double f = hz(t);
    const double idx = index * std::exp(-t / index_tau);
    out[i] = static_cast<float>(std::sin(kTwoPi * pc + idx * std::sin(kTwoPi * pm)));
    pc = Wrap(pc + f / kSampleRate);
    pm = Wrap(pm + f * ratio / kSampleRate);
  }
  return out;
}

Signal FmBell(double seconds, double hz, double ratio, double index, double tau) {
  Signal s = Fm(seconds, Constant(hz), ratio, index, tau * 0.6);
  ApplyAttackDecay(s, 0.001, tau);
  return s;
}

}  // namespace hexpop::sfx
