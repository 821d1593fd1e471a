#pragma once

#include <cstdint>

#include "tools/sfx_baker/filter.hpp"
#include "tools/sfx_baker/oscillator.hpp"
#include "tools/sfx_baker/signal.hpp"

// Building blocks shared by the effect and jingle recipes: each returns a mono
// signal starting at t = 0, peak roughly 1 or below. Final levels are set by
// the catalogue, so the gains here only balance parts within one sound.
namespace hexpop::sfx {

// Oscillator with a linear attack and exponential decay (time constant tau).
Signal ToneHit(Wave wave, double seconds, const PitchCurve& hz, double attack, double tau);

// White noise with the same attack/decay shape.
Signal NoiseHit(std::uint64_t seed, double seconds, double attack, double tau);

// Noise through a (possibly sweeping) filter, flat amplitude.
Signal ShapedNoise(std::uint64_t seed, double seconds, FilterType type, const PitchCurve& hz, double q);

// tanh saturation; `drive` ≥ 1 pushes harder. Output peak stays below 1.
void Drive(Signal& s, double drive);

// A glass ball popping: a short falling "pop" body, a tap of noise and a few
// inharmonic ringing partials. `pitch` scales every frequency (1 = ~1.7 kHz ring).
Signal GlassPop(double pitch, std::uint64_t seed, double seconds);

// An explosion: crack, low-passed blast sweeping down, a sub thump and some
// debris. `size` 1 = small bomb; bigger is longer, lower and heavier.
Signal Boom(double size, std::uint64_t seed, double seconds);

// `count` tiny bright ticks scattered over [start, start + spread] with a
// density that thins out, as in a firework's crackle.
Signal Crackle(std::uint64_t seed, double seconds, int count, double start, double spread, double brightness_hz);

// High, short bell pings at random times and pitches in [lo_hz, hi_hz].
Signal Twinkle(std::uint64_t seed, double seconds, int count, double lo_hz, double hi_hz);

// Mallet-like bell on MIDI `note`; `bright` (0..1) adds the upper partial.
Signal BellNote(double note, double seconds, double bright);

// Brass-like note: detuned saws through a filter that opens on the attack,
// with delayed vibrato. Held for `gate`, then released over `release`.
Signal BrassNote(double note, double gate, double release, double bright);

}  // namespace hexpop::sfx
