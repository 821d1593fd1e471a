/*
 * Renders single notes and drum hits for the music loops. The pitched voices mostly size their
 * buffer as gate plus release, build a tone, filter it, and apply the envelope after the filter so
 * that ringing is faded too. The drums have fixed lengths and layer a noise burst with an optional
 * pitched body. Velocity scales the finished sound and in some voices also changes its tone.
 */
#include "tools/sfx_baker/instruments.hpp"

#include <algorithm>
#include <cmath>

#include "tools/sfx_baker/envelope.hpp"
#include "tools/sfx_baker/filter.hpp"
#include "tools/sfx_baker/noise.hpp"
#include "tools/sfx_baker/oscillator.hpp"
#include "tools/sfx_baker/voices.hpp"

namespace hexpop::sfx {

namespace {

// Noise seeds derived from the note and gate keep repeated hits identical
// between bakes while neighbouring hits still differ a little.
std::uint64_t SeedOf(double note, double gate, double velocity) {
    // The casts need non-negative arguments. Note 60, gate 0.25 and velocity 0.8 give 60000 * 7919
    // + 2500 * 104729 + 800 = 736963300.
    return static_cast<std::uint64_t>(note * 1000.0) * 7919u + static_cast<std::uint64_t>(gate * 1e4) * 104729u +
           static_cast<std::uint64_t>(velocity * 1e3);
}

}  // namespace

Signal ElectricPiano(double note, double gate, double velocity) {
    const Adsr env{0.003, 1.4, 0.25, 0.35};
    const double len = env.Length(gate);
    const double f = Midi(note);
    // Velocity also enters the Fm call, as 1.2 at velocity 0.5 and 1.8 at 1.0, so it alters more
    // than loudness.
    Signal s = Fm(len, Constant(f), 1.0, 0.6 + 1.2 * velocity, 0.5);
    // The tine: a quiet high partial that dies at once.
    Signal tine = Fm(std::min(len, 0.2), Constant(f), 14.0, 0.5, 0.02);
    ApplyAttackDecay(tine, 0.001, 0.03);
    // Scale multiplies by velocity again below, so the tine follows velocity squared: 0.15 * 0.5 *
    // 0.5 = 0.0375 at half velocity.
    MixInto(s, tine, 0.0, 0.15 * velocity);
    env.Apply(s, gate);
    Scale(s, velocity);
    return s;
}

Signal Mallet(double note, double gate, double velocity) {
    // Short notes still ring: a gate of 0.1 gives 0.2 + 0.9 = 1.1 s. No gated envelope is applied;
    // the parts decay by themselves and the fade closes the end.
    const double len = std::max(gate, 0.2) + 0.9;
    Signal s = BellNote(note, len, 0.3 * velocity);
    MixInto(s, ToneHit(Wave::kSine, len, Constant(Midi(note)), 0.002, 0.5), 0.0, 0.5);
    FadeOut(s, 0.1);
    Scale(s, 0.6 * velocity);
    return s;
}

Signal RoundBass(double note, double gate, double velocity) {
    const Adsr env{0.008, 0.3, 0.7, 0.12};
    const double len = env.Length(gate);
    const double f = Midi(note);
    Signal s = Osc(Wave::kSine, len, f);
    MixInto(s, Osc(Wave::kTriangle, len, 2.0 * f), 0.0, 0.18);
    env.Apply(s, gate);
    Scale(s, velocity);
    return s;
}

Signal PluckBass(double note, double gate, double velocity) {
    const Adsr env{0.003, 0.18, 0.55, 0.06};
    const double len = env.Length(gate);
    const double f = Midi(note);
    Signal s = Osc(Wave::kSaw, len, f);
    MixInto(s, Osc(Wave::kSine, len, f), 0.0, 0.8);
    // At full velocity the cutoff starts at 1980 Hz and drops to about 842 Hz after 70 ms. Softer
    // notes start lower, hence duller.
    FilterSweep(
        s, FilterType::kLowPass, [=](double t) { return 180.0 + 1800.0 * velocity * std::exp(-t / 0.07); }, 1.2);
    env.Apply(s, gate);
    Scale(s, velocity);
    return s;
}

Signal SquareLead(double note, double gate, double velocity) {
    const Adsr env{0.006, 0.12, 0.65, 0.1};
    const double len = env.Length(gate);
    const double f = Midi(note);
    const PitchCurve hz = WithVibrato(Constant(f), 5.5, 0.15, 0.18);
    Signal s = Osc(Wave::kPulse25, len, hz);
    // The second oscillator follows the same vibrato about 7 cents sharp, so the pair beats slowly
    // instead of drifting apart.
    MixInto(s,
            Osc(
                Wave::kSquare, len, [&](double t) { return hz(t) * 1.004; }, 0.25),
            0.0, 0.5);
    FilterSweep(
        s, FilterType::kLowPass, [=](double t) { return 2200.0 + 2500.0 * std::exp(-t / 0.08); }, 0.8);
    env.Apply(s, gate);
    Scale(s, 0.45 * velocity);
    return s;
}

Signal ChordStab(double note, double gate, double velocity) {
    const Adsr env{0.002, 0.15, 0.2, 0.08};
    const double len = env.Length(gate);
    Signal s = Unison(Wave::kSaw, len, Midi(note), 2, 10.0);
    FilterSweep(
        s, FilterType::kLowPass, [](double t) { return 600.0 + 3500.0 * std::exp(-t / 0.05); }, 0.9);
    env.Apply(s, gate);
    Scale(s, 0.5 * velocity);
    return s;
}

Signal WarmPad(double note, double gate, double velocity) {
    const Adsr env{0.6, 0.8, 0.8, 1.0};
    const double len = env.Length(gate);
    Signal s = Unison(Wave::kSaw, len, Midi(note), 3, 12.0);
    // The cutoff rises with pitch to keep high notes from going dull: 220 Hz gives 1560 Hz.
    Filter(s, FilterType::kLowPass, 900.0 + 3.0 * Midi(note), 0.7);
    // A gate shorter than the 0.6 s attack releases from a partial level: 0.3 s reaches only 0.5.
    env.Apply(s, gate);
    Scale(s, 0.5 * velocity);
    return s;
}

// Note and gate are ignored, and the click's seed is fixed, so hits differ only in level.
Signal Kick(double, double, double velocity) {
    Signal s = ToneHit(Wave::kSine, 0.35, Glide(150.0, 48.0, 0.07, 0.6), 0.001, 0.12);
    Signal click = NoiseHit(7001, 0.01, 0.0002, 0.002);
    Filter(click, FilterType::kLowPass, 3000.0, 0.7);
    MixInto(s, click, 0.0, 0.3);
    FadeOut(s, 0.05);
    Scale(s, velocity);
    return s;
}

Signal Snare(double note, double gate, double velocity) {
    // Note and gate affect only the noise seed. The XOR constant differs per drum, so two drums
    // hit with the same arguments do not share one noise pattern.
    Signal s = NoiseHit(SeedOf(note, gate, velocity) ^ 0x5A5Au, 0.3, 0.0008, 0.07);
    Filter(s, FilterType::kHighPass, 900.0, 0.7);
    MixInto(s, ToneHit(Wave::kTriangle, 0.2, Glide(240.0, 180.0, 0.04), 0.001, 0.04), 0.0, 0.6);
    FadeOut(s, 0.05);
    Scale(s, 0.6 * velocity);
    return s;
}

Signal SoftRim(double note, double gate, double velocity) {
    Signal s = NoiseHit(SeedOf(note, gate, velocity) ^ 0x2151u, 0.08, 0.0005, 0.01);
    Filter(s, FilterType::kBandPass, 1800.0, 1.5);
    MixInto(s, ToneHit(Wave::kTriangle, 0.08, Constant(820.0), 0.0005, 0.015), 0.0, 0.5);
    Scale(s, 0.8 * velocity);
    return s;
}

Signal ClosedHat(double note, double gate, double velocity) {
    Signal s = NoiseHit(SeedOf(note, gate, velocity) ^ 0x4A7u, 0.08, 0.0003, 0.018);
    Filter(s, FilterType::kHighPass, 7000.0, 0.8);
    FadeOut(s, 0.01);
    Scale(s, 0.5 * velocity);
    return s;
}

Signal OpenHat(double note, double gate, double velocity) {
    // The length is fixed whatever the gate: 0.35 s here against 0.08 s for ClosedHat.
    Signal s = NoiseHit(SeedOf(note, gate, velocity) ^ 0x0BE7u, 0.35, 0.001, 0.12);
    Filter(s, FilterType::kHighPass, 6000.0, 0.8);
    FadeOut(s, 0.05);
    Scale(s, 0.4 * velocity);
    return s;
}

Signal Shaker(double note, double gate, double velocity) {
    Signal s = NoiseHit(SeedOf(note, gate, velocity) ^ 0x5A4Bu, 0.1, 0.012, 0.02);
    Filter(s, FilterType::kBandPass, 6500.0, 0.9);
    FadeOut(s, 0.02);
    Scale(s, 0.5 * velocity);
    return s;
}

}  // namespace hexpop::sfx
