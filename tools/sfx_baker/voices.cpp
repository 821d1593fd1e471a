#include "tools/sfx_baker/voices.hpp"

#include <algorithm>
#include <cmath>

#include "tools/sfx_baker/envelope.hpp"
#include "tools/sfx_baker/noise.hpp"

namespace hexpop::sfx {

Signal ToneHit(Wave wave, double seconds, const PitchCurve& hz, double attack, double tau) {
    Signal s = Osc(wave, seconds, hz);
    ApplyAttackDecay(s, attack, tau);
    return s;
}

Signal NoiseHit(std::uint64_t seed, double seconds, double attack, double tau) {
    Noise n(seed);
    Signal s(Frames(seconds));
    for (float& x : s) x = n.White();
    ApplyAttackDecay(s, attack, tau);
    return s;
}

Signal ShapedNoise(std::uint64_t seed, double seconds, FilterType type, const PitchCurve& hz, double q) {
    Noise n(seed);
    Signal s(Frames(seconds));
    for (float& x : s) x = n.White();
    FilterSweep(s, type, hz, q);
    return s;
}

void Drive(Signal& s, double drive) {
    const double norm = 1.0 / std::tanh(drive);
    for (float& x : s) x = static_cast<float>(std::tanh(drive * x) * norm * 0.98);
}

Signal GlassPop(double pitch, std::uint64_t seed, double seconds) {
    Signal out = Silence(seconds);
    // Body: a quick downward blip gives the "pop".
    MixInto(out, ToneHit(Wave::kSine, 0.08, Glide(1100.0 * pitch, 420.0 * pitch, 0.04, 0.6), 0.0005, 0.018), 0.0, 0.8);
    // Tap: bright noise, a few milliseconds.
    Signal tap = NoiseHit(seed, 0.02, 0.0002, 0.003);
    Filter(tap, FilterType::kHighPass, 2500.0, 0.7);
    MixInto(out, tap, 0.0, 0.6);
    // Ring: partial ratios of a small glass shell, each slightly detuned by seed.
    Noise n(seed ^ 0x5157u);
    constexpr double kRatios[] = {1.0, 2.32, 4.25, 6.63};
    constexpr double kGains[] = {0.5, 0.32, 0.2, 0.1};
    constexpr double kTaus[] = {0.075, 0.05, 0.032, 0.02};
    for (int i = 0; i < 4; ++i) {
        const double f = 1700.0 * pitch * kRatios[i] * n.Range(0.985, 1.015);
        if (f > 0.45 * kSampleRate) continue;
        MixInto(out, ToneHit(Wave::kSine, seconds - 0.002, Constant(f), 0.0008, kTaus[i]), 0.002, kGains[i]);
    }
    return out;
}

Signal Boom(double size, std::uint64_t seed, double seconds) {
    Signal out = Silence(seconds);
    // Sub thump: a sine falling from chest to below hearing.
    MixInto(out,
            ToneHit(Wave::kSine, seconds, Glide(110.0 / std::sqrt(size), 32.0, 0.35 * size, 0.5), 0.004, 0.22 * size),
            0.0, 0.9);
    // Blast: noise whose low-pass closes from bright to dull.
    Signal blast = ShapedNoise(seed, seconds, FilterType::kLowPass, Glide(5000.0, 140.0, 0.5 * size, 0.4), 0.8);
    ApplyAttackDecay(blast, 0.002, 0.16 * size);
    Drive(blast, 2.0);
    MixInto(out, blast, 0.0, 0.8);
    // Crack on the first milliseconds.
    Signal crack = NoiseHit(seed + 1, 0.03, 0.0002, 0.006);
    Filter(crack, FilterType::kHighPass, 1200.0, 0.7);
    MixInto(out, crack, 0.0, 0.7);
    // Debris falling back.
    Signal debris = Crackle(seed + 2, seconds, static_cast<int>(14 * size), 0.08, 0.35 * size, 1800.0);
    MixInto(out, debris, 0.0, 0.25);
    Drive(out, 1.4);
    return out;
}

Signal Crackle(std::uint64_t seed, double seconds, int count, double start, double spread, double brightness_hz) {
    Signal out = Silence(seconds);
    Noise n(seed);
    for (int i = 0; i < count; ++i) {
        // Square of a uniform variable crowds the ticks toward the start.
        const double u = n.Unit();
        const double at = start + spread * u * u;
        const double amp = n.Range(0.3, 1.0) * (1.0 - 0.6 * u);
        Signal tick = NoiseHit(n.Next(), 0.012, 0.0002, n.Range(0.0008, 0.003));
        Filter(tick, FilterType::kBandPass, brightness_hz * n.Range(0.7, 2.2), 1.2);
        MixInto(out, tick, at, amp * 2.0);
    }
    return out;
}

Signal Twinkle(std::uint64_t seed, double seconds, int count, double lo_hz, double hi_hz) {
    Signal out = Silence(seconds);
    Noise n(seed);
    // Higher pings put their FM sidebands in the top octave (or fold them back
    // past Nyquist) and sound shrill rather than sparkly.
    const double hi = std::min(hi_hz, 6000.0);
    const double lo = std::min(lo_hz, hi);
    for (int i = 0; i < count; ++i) {
        const double at = n.Range(0.0, std::max(0.0, seconds - 0.15));
        const double f = lo * std::pow(hi / lo, n.Unit());
        Signal ping = Fm(0.15, Constant(f), 1.0, 0.5, 0.03);
        ApplyAttackDecay(ping, 0.003, 0.04);  // a soft onset: no broadband tick
        MixInto(out, ping, at, n.Range(0.3, 0.7));
    }
    return out;
}

Signal BellNote(double note, double seconds, double bright) {
    const double f = Midi(note);
    Signal s = FmBell(seconds, f, 1.0, 1.5 + 2.0 * bright, 0.35);
    if (bright > 0.0 && 4.0 * f < 9000.0) {
        MixInto(s, FmBell(seconds, 4.0 * f, 1.41, 1.0, 0.08), 0.0, 0.25 * bright);
    }
    return s;
}

Signal BrassNote(double note, double gate, double release, double bright) {
    const double seconds = gate + release;
    const double f = Midi(note);
    Signal s = Osc(Wave::kSaw, seconds, WithVibrato(Constant(f), 5.5, 0.12, 0.25));
    MixInto(s, Osc(Wave::kSaw, seconds, WithVibrato(Constant(f * 1.004), 5.1, 0.12, 0.25), 0.3), 0.0, 0.8);
    MixInto(s, Osc(Wave::kSquare, seconds, f * 0.5, 0.1), 0.0, 0.25);
    // The filter opens quickly (the "blat") and settles; `bright` sets how far.
    const double top = f * (3.0 + 6.0 * bright);
    FilterSweep(
        s, FilterType::kLowPass,
        [=](double t) { return f * 1.5 + top * (t < 0.04 ? t / 0.04 : std::exp(-(t - 0.04) / 0.3)) + f * 2.0; }, 0.9);
    Adsr env{0.025, 0.15, 0.75, release};
    env.Apply(s, gate);
    Scale(s, 0.5);
    return s;
}

}  // namespace hexpop::sfx
