/*
 * Synthesises the game's sound effects, one function per sound, each returning a finished Signal.
 * A recipe starts from silence or from its first layer, adds further layers with MixInto at a
 * start time and gain, and in many cases ends with reverb or echo. The recipes hold their working
 * state in locals, so none depends on another having run. Bake levels the result afterwards, so
 * gains here set the balance between layers and not the final loudness.
 */
#include "tools/sfx_baker/effect_recipes.hpp"

#include <algorithm>
#include <cmath>

#include "tools/sfx_baker/envelope.hpp"
#include "tools/sfx_baker/filter.hpp"
#include "tools/sfx_baker/noise.hpp"
#include "tools/sfx_baker/reverb.hpp"
#include "tools/sfx_baker/voices.hpp"

namespace hexpop::sfx {

Signal BallBreak() {
    Signal out = GlassPop(1.0, 11, 0.3);
    // A second, softer pop a hair later keeps it from sounding like a click.
    MixInto(out, GlassPop(1.26, 12, 0.25), 0.012, 0.45);
    AddReverb(out, 0.35, 0.4, 0.25);
    return out;
}

Signal ManyBallsBreak() {
    Signal out = Silence(0.8);
    // Pentatonic pitch steps so the cluster sounds like a chord, not a smear.
    constexpr double kPitch[] = {1.0, 1.19, 0.89, 1.33, 1.12, 1.5, 0.94, 1.26};
    // Runs parallel to kPitch: entry i gives the start of pop i, and both need as many entries as
    // the loop has steps.
    constexpr double kAt[] = {0.0, 0.035, 0.07, 0.11, 0.15, 0.2, 0.26, 0.33};
    for (int i = 0; i < 8; ++i) {
        // Each pop gets its own seed, 100 to 107, so they are not copies of one another, and the
        // gain falls from 1.0 to 0.51 at the eighth.
        MixInto(out, GlassPop(kPitch[i], 100 + i, 0.3), kAt[i], 1.0 - 0.07 * i);
    }
    MixInto(out, Twinkle(7, 0.8, 6, 3000.0, 6500.0), 0.05, 0.25);
    AddReverb(out, 0.5, 0.4, 0.35);
    return out;
}

Signal BallImpact() {
    Signal out = Silence(0.22);
    MixInto(out, ToneHit(Wave::kSine, 0.22, Glide(240.0, 95.0, 0.06, 0.7), 0.001, 0.045), 0.0, 1.0);
    Signal knock = NoiseHit(21, 0.08, 0.0005, 0.012);
    Filter(knock, FilterType::kLowPass, 900.0, 0.8);
    MixInto(out, knock, 0.0, 1.2);
    // A faint glassy tick: balls, not cardboard.
    MixInto(out, GlassPop(1.4, 22, 0.12), 0.0, 0.12);
    return out;
}

Signal ShotWhoosh() {
    Signal out = Silence(0.4);
    // The noise and the sweep below take this same curve, so the second pass follows the band of
    // the first as it rises; two different curves would cut into each other.
    const PitchCurve centre = Glide(500.0, 3200.0, 0.25, 0.8);
    Signal air = ShapedNoise(31, 0.4, FilterType::kBandPass, centre, 1.4);
    FilterSweep(air, FilterType::kBandPass, centre, 1.4);  // second pass: steeper skirts, less hiss
    Adsr env{0.06, 0.1, 0.45, 0.22};
    env.Apply(air, 0.12);
    MixInto(out, air, 0.0, 1.6);
    // The "thup" of the launcher.
    MixInto(out, ToneHit(Wave::kSine, 0.12, Glide(380.0, 160.0, 0.05), 0.001, 0.03), 0.0, 0.6);
    return out;
}

Signal LauncherSwitch() {
    Signal out = Silence(0.2);
    constexpr double kAt[] = {0.0, 0.055};
    constexpr double kHz[] = {2200.0, 2900.0};
    for (int i = 0; i < 2; ++i) {
        Signal click = NoiseHit(41 + i, 0.02, 0.0002, 0.0025);
        Filter(click, FilterType::kHighPass, 1800.0, 0.7);
        MixInto(out, click, kAt[i], 0.8);
        MixInto(out, ToneHit(Wave::kTriangle, 0.06, Constant(kHz[i]), 0.0005, 0.01), kAt[i], 0.5);
    }
    Signal swish = ShapedNoise(43, 0.2, FilterType::kBandPass, Glide(1200.0, 4000.0, 0.12), 2.0);
    ApplyAttackDecay(swish, 0.03, 0.04);
    MixInto(out, swish, 0.0, 0.35);
    return out;
}

Signal ButtonClick() {
    Signal out = Silence(0.12);
    Signal click = NoiseHit(51, 0.02, 0.0002, 0.002);
    Filter(click, FilterType::kHighPass, 1500.0, 0.7);
    MixInto(out, click, 0.0, 0.7);
    MixInto(out, ToneHit(Wave::kSine, 0.12, Glide(1500.0, 1100.0, 0.03), 0.0005, 0.022), 0.0, 0.8);
    return out;
}

Signal BubbleBallBreak() {
    Signal out = Silence(0.35);
    // A bubble's resonance rises as it closes: upward sine blips.
    constexpr double kAt[] = {0.0, 0.05, 0.095, 0.15};
    constexpr double kLo[] = {420.0, 700.0, 560.0, 900.0};
    constexpr double kGain[] = {1.0, 0.45, 0.35, 0.25};
    for (int i = 0; i < 4; ++i) {
        // Each blip climbs to 3.2 times its start, so the first goes from 420 to 1344 Hz; kAt, kLo
        // and kGain share the index.
        MixInto(out, ToneHit(Wave::kSine, 0.12, Glide(kLo[i], kLo[i] * 3.2, 0.035, 0.8), 0.001, 0.028), kAt[i],
                kGain[i]);
    }
    Signal pop = NoiseHit(61, 0.03, 0.0003, 0.004);
    Filter(pop, FilterType::kBandPass, 1800.0, 0.9);
    MixInto(out, pop, 0.0, 0.9);
    AddReverb(out, 0.3, 0.5, 0.2);
    return out;
}

Signal StoneBreak() {
    Signal out = Silence(0.5);
    // Every grain draws its time, decay, band and gain from this one generator, so an extra draw
    // shifts all the grains after it.
    Noise n(71);
    // Gravel: many short band-passed grains, dense at first.
    for (int i = 0; i < 46; ++i) {
        const double u = n.Unit();
        // Squaring crowds the grains towards the start: u of 0.5 lands at 0.055, not 0.11, so
        // about half of them fall in the first quarter of the 0.22 span.
        const double at = 0.22 * u * u;
        Signal grain = NoiseHit(n.Next(), 0.05, 0.0005, n.Range(0.004, 0.014));
        Filter(grain, FilterType::kBandPass, n.Range(350.0, 2600.0), 1.5);
        MixInto(out, grain, at, n.Range(0.6, 1.6) * (1.0 - 0.7 * u));
    }
    MixInto(out, ToneHit(Wave::kSine, 0.25, Glide(150.0, 60.0, 0.08), 0.001, 0.05), 0.0, 0.9);
    Signal crack = NoiseHit(72, 0.05, 0.0003, 0.01);
    Filter(crack, FilterType::kLowPass, 2500.0, 0.7);
    MixInto(out, crack, 0.0, 1.0);
    // Driven after all layers are in but before the reverb, so they are shaped as one sound and
    // the tail stays undriven.
    Drive(out, 2.5);
    AddReverb(out, 0.3, 0.6, 0.15);
    return out;
}

Signal LightningZap() {
    const double len = 0.8;
    // Sample-and-hold jitter around a falling pitch: the electric crackle of an arc.
    Noise n(81);
    double held = 1.0;
    const auto fall = Glide(1600.0, 140.0, 0.65, 0.7);
    std::size_t step = 0;
    // Worked out ahead of time so both oscillators read the same pitch steps; drawing inside the
    // curve would give each its own.
    Signal jitter(Frames(len));
    for (std::size_t i = 0; i < jitter.size(); ++i, ++step) {
        // A new factor every 7 ms, starting with the very first sample, since step 0 passes the
        // test.
        if (step % Frames(0.007) == 0) held = n.Range(0.7, 1.45);
        jitter[i] = static_cast<float>(held);
    }
    const PitchCurve hz = [&](double t) {
        // Clamped, so a time at or past the end reads the last entry.
        const std::size_t i = std::min(jitter.size() - 1, Frames(t));
        return fall(t) * jitter[i];
    };
    Signal out = Osc(Wave::kSaw, len, hz);
    // The same curve times 1.5 keeps the square a fifth above the saw through every jump.
    MixInto(out, Osc(Wave::kSquare, len, [&](double t) { return hz(t) * 1.5; }), 0.0, 0.5);
    ApplyAttackDecay(out, 0.003, 0.25);
    Signal hiss = ShapedNoise(82, len, FilterType::kHighPass, Constant(3000.0), 0.7);
    // Gate the hiss in bursts.
    Noise g(83);
    float gate = 1.0f;
    for (std::size_t i = 0; i < hiss.size(); ++i) {
        // Every 12 ms a draw either leaves the hiss open, a little over half the time, or cuts it
        // to 0.15, so the gaps are never fully silent.
        if (i % Frames(0.012) == 0) gate = g.Unit() < 0.55 ? 1.0f : 0.15f;
        hiss[i] *= gate;
    }
    ApplyAttackDecay(hiss, 0.001, 0.18);
    MixInto(out, hiss, 0.0, 0.7);
    MixInto(out, Crackle(84, len, 30, 0.0, 0.5, 4000.0), 0.0, 0.5);
    // Low crack for weight.
    MixInto(out, ToneHit(Wave::kSine, 0.3, Glide(200.0, 55.0, 0.1), 0.001, 0.07), 0.0, 0.6);
    Drive(out, 2.0);
    AddReverb(out, 0.45, 0.3, 0.25);
    return out;
}

Signal SmallBomb() {
    Signal out = Boom(1.0, 91, 0.9);
    AddReverb(out, 0.55, 0.5, 0.25);
    return out;
}

Signal BigBomb() {
    Signal out = Boom(1.8, 101, 1.5);
    // Rolling rumble after the blast.
    Signal rumble = ShapedNoise(103, 1.4, FilterType::kLowPass, Glide(400.0, 90.0, 1.0), 0.9);
    ApplyAttackDecay(rumble, 0.08, 0.35);
    MixInto(out, rumble, 0.05, 1.2);
    AddReverb(out, 0.7, 0.5, 0.3);
    return out;
}

Signal BigBombDouble() {
    Signal out = Silence(1.5);
    MixInto(out, Boom(1.3, 111, 1.5), 0.0, 0.75);
    // The second blast is the louder one and the first, at 0.75, leads into it; it ends at 0.16 +
    // 1.3 = 1.46, inside the 1.5 buffer.
    MixInto(out, Boom(1.7, 112, 1.3), 0.16, 1.0);
    AddReverb(out, 0.7, 0.5, 0.3);
    return out;
}

Signal EvilBallEats() {
    Signal out = Silence(0.6);
    // Two bites.
    for (int i = 0; i < 2; ++i) {
        Signal bite = NoiseHit(121 + i, 0.06, 0.0005, 0.012);
        Filter(bite, FilterType::kBandPass, 1400.0 - 300.0 * i, 1.0);
        MixInto(out, bite, 0.16 * i, 1.0);
        MixInto(out, GlassPop(0.8, 123 + i, 0.15), 0.16 * i, 0.3);
    }
    // Gulp: a vowel-like tone sliding down.
    Signal gulp = Osc(Wave::kTriangle, 0.3, Glide(420.0, 95.0, 0.22, 0.8));
    FilterSweep(gulp, FilterType::kBandPass, Glide(900.0, 300.0, 0.22), 2.0);
    Adsr env{0.02, 0.08, 0.6, 0.14};
    env.Apply(gulp, 0.16);
    // At 0.3 the 0.3 long gulp comes after the second bite, which starts at 0.16, and ends with
    // the buffer.
    MixInto(out, gulp, 0.3, 2.2);
    // Low growl underneath.
    Signal growl = Osc(Wave::kSaw, 0.5, WithVibrato(Constant(70.0), 18.0, 1.0));
    Filter(growl, FilterType::kLowPass, 500.0, 0.9);
    ApplyAttackDecay(growl, 0.02, 0.15);
    MixInto(out, growl, 0.0, 0.35);
    return out;
}

Signal DartThrow() {
    Signal out = Silence(0.6);
    const PitchCurve centre = Glide(1500.0, 6000.0, 0.15, 0.7);
    Signal swish = ShapedNoise(131, 0.25, FilterType::kBandPass, centre, 2.2);
    FilterSweep(swish, FilterType::kBandPass, centre, 2.2);
    Adsr env{0.04, 0.05, 0.5, 0.12};
    env.Apply(swish, 0.08);
    MixInto(out, swish, 0.0, 1.6);
    // The metallic "shing" as the blade passes.
    MixInto(out, FmBell(0.55, 2640.0, 1.41, 2.5, 0.16), 0.05, 0.5);
    // 3960 is 1.5 times 2640, so this quieter bell sits a fifth above the first.
    MixInto(out, FmBell(0.55, 3960.0, 1.0, 1.0, 0.1), 0.05, 0.25);
    AddEcho(out, 0.07, 0.3, 0.25);
    return out;
}

Signal QuestionBall() {
    Signal out = Silence(0.5);
    MixInto(out, ToneHit(Wave::kTriangle, 0.12, Constant(523.0), 0.004, 0.05), 0.0, 0.7);
    // "hm?": a rising inflection with a little wobble.
    Signal rise = Osc(Wave::kTriangle, 0.32, WithVibrato(Glide(523.0, 880.0, 0.2, 1.6), 9.0, 0.3, 0.12));
    // The overtone doubles both ends of the glide, 523 to 1046 and 880 to 1760, and takes the same
    // vibrato, so it stays an octave above throughout.
    MixInto(rise, Osc(Wave::kSine, 0.32, WithVibrato(Glide(1046.0, 1760.0, 0.2, 1.6), 9.0, 0.3, 0.12)), 0.0, 0.3);
    Adsr env{0.01, 0.05, 0.8, 0.14};
    env.Apply(rise, 0.18);
    MixInto(out, rise, 0.12, 0.9);
    AddReverb(out, 0.35, 0.4, 0.2);
    return out;
}

Signal RainbowChange() {
    const double len = 0.9;
    Signal out = Silence(len);
    // Major chord partials gliding up an octave, with a shimmer tremolo.
    constexpr double kNotes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        // Notes 72, 76, 79, 84 and 88 spell a C major chord; doubling f is an octave, so note 72
        // glides from about 523 to 1046 Hz.
        const double f = Midi(kNotes[i]);
        Signal v = Osc(Wave::kSine, len, Glide(f, 2.0 * f, 0.55, 1.3), 0.1 * i);
        for (std::size_t k = 0; k < v.size(); ++k) {
            // The gain swings between 0.5 and 1.0 at 11 to 15 times a second, one rate per voice,
            // so the voices do not pulse together.
            v[k] *= static_cast<float>(0.75 + 0.25 * std::sin(kTwoPi * (11.0 + i) * Seconds(k)));
        }
        Adsr env{0.05 + 0.03 * i, 0.2, 0.7, 0.25};
        env.Apply(v, 0.55);
        MixInto(out, v, 0.02 * i, 0.3);
    }
    MixInto(out, Twinkle(141, len, 10, 2500.0, 7000.0), 0.0, 0.35);
    AddReverb(out, 0.6, 0.3, 0.35);
    return out;
}

Signal PetSound() {
    Signal out = Silence(0.4);
    constexpr double kFrom[] = {620.0, 760.0};
    constexpr double kTo[] = {1150.0, 1500.0};
    for (int i = 0; i < 2; ++i) {
        Signal chirp = Fm(0.12, WithVibrato(Glide(kFrom[i], kTo[i], 0.07, 0.8), 25.0, 0.4), 2.0, 0.8, 0.05);
        Adsr env{0.008, 0.04, 0.6, 0.05};
        env.Apply(chirp, 0.07);
        // The second chirp starts at 0.13, just after the first, 0.12 long, has ended, and plays
        // at 0.8 of its gain.
        MixInto(out, chirp, 0.13 * i, 1.0 - 0.2 * i);
    }
    AddReverb(out, 0.3, 0.4, 0.15);
    return out;
}

}  // namespace hexpop::sfx
