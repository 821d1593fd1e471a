/*
 * Composes the reward sounds and jingles. Each function starts from a silent buffer of the clip's
 * length, renders its parts separately, shapes them with filters and envelopes, and mixes them in
 * at time offsets in seconds. Reverb comes after the mixing so that all parts share one space, and
 * where a closing fade is used it follows the reverb, since it must also cover the reverb tail.
 * Noise-based parts take literal seeds or seeds derived from the star or variant number.
 */
#include "tools/sfx_baker/jingle_recipes.hpp"

#include <algorithm>
#include <cmath>

#include "tools/sfx_baker/envelope.hpp"
#include "tools/sfx_baker/filter.hpp"
#include "tools/sfx_baker/noise.hpp"
#include "tools/sfx_baker/reverb.hpp"
#include "tools/sfx_baker/voices.hpp"

namespace hexpop::sfx {

Signal EnergyFull() {
    const double len = 1.3;
    const double rise = 0.7;
    Signal out = Silence(len);
    // Rising buzz with a vibrato that speeds up, filter opening as it climbs.
    const PitchCurve up = Glide(150.0, 1200.0, rise, 1.4);
    // The depth is a quarter semitone. Because the rate itself is multiplied by t, the heard
    // vibrato speed is its derivative, 6 + 28t: 6 Hz at the start and about 25.6 Hz at 0.7 s.
    const PitchCurve hz = [&](double t) {
        return up(t) * std::pow(2.0, 0.25 * std::sin(kTwoPi * (6.0 + 14.0 * t) * t) / 12.0);
    };
    Signal buzz = Osc(Wave::kSaw, rise + 0.05, hz);
    MixInto(buzz, Osc(Wave::kSquare, rise + 0.05, [&](double t) { return hz(t) * 1.005; }), 0.0, 0.6);
    FilterSweep(buzz, FilterType::kLowPass, Glide(400.0, 7000.0, rise, 1.2), 1.4);
    Adsr env{0.1, 0.1, 0.9, 0.05};
    // Gate 0.7 plus release 0.05 matches the buzz buffer exactly; changing one of them means
    // changing the other.
    env.Apply(buzz, rise);
    MixInto(out, buzz, 0.0, 0.45);
    // Arrival: a bright major chord ping.
    constexpr double kChord[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) MixInto(out, BellNote(kChord[i], len - rise, 0.8), rise + 0.01 * i, 0.35);
    MixInto(out, Twinkle(201, len - rise, 8, 3000.0, 8000.0), rise, 0.3);
    AddReverb(out, 0.6, 0.3, 0.3);
    return out;
}

Signal ItemObtained() {
    Signal out = Silence(1.0);
    constexpr double kNotes[] = {84, 88, 91, 96};
    // The same four notes as the EnergyFull chord, but 70 ms apart instead of 10 ms, so they are
    // heard as a run.
    for (int i = 0; i < 4; ++i) MixInto(out, BellNote(kNotes[i], 0.8, 0.6), 0.07 * i, 0.6);
    MixInto(out, Twinkle(211, 0.8, 6, 3500.0, 8000.0), 0.15, 0.3);
    AddReverb(out, 0.55, 0.35, 0.3);
    return out;
}

Signal StarEarned(int star) {
    const double len = star >= 3 ? 1.1 : 0.9;
    Signal out = Silence(len);
    // Each star starts a step higher on a major-pentatonic ladder.
    constexpr double kLadder[] = {0, 2, 4, 7, 9, 12, 14, 16, 19};
    // Star 1 plays ladder entries 0..3, star 2 entries 2..5 and star 3 entries 4..8, the last one
    // in the table. More notes or a bigger step would need a longer ladder. The clamp keeps other
    // star values inside it.
    const int first = 2 * (std::clamp(star, 1, 3) - 1);
    const int notes = star >= 3 ? 5 : 4;
    for (int i = 0; i < notes; ++i) {
        const double note = 79 + kLadder[first + i];
        MixInto(out, BellNote(note, 0.6, 0.9), 0.055 * i, 0.55 + 0.05 * i);
        MixInto(out, ToneHit(Wave::kSine, 0.4, Constant(Midi(note + 12)), 0.001, 0.08), 0.055 * i, 0.15);
    }
    // This uses star unclamped, so the seed and the third argument still change outside 1..3.
    MixInto(out, Twinkle(220 + star, len - 0.1, 8 + 2 * star, 4000.0, 9000.0), 0.1, 0.35);
    // Echo goes before reverb so that the repeats are reverberated as well.
    AddEcho(out, 0.11, 0.3, 0.25);
    AddReverb(out, 0.5, 0.3, 0.25);
    return out;
}

Signal DiamondChime() {
    Signal out = Silence(1.2);
    constexpr double kNotes[] = {88, 95, 100};
    for (int i = 0; i < 3; ++i) MixInto(out, FmBell(1.1, Midi(kNotes[i]), 3.5, 1.8, 0.3), 0.025 * i, 0.4);
    // Note 76 lies an octave below the first bell and gives the high cluster a body.
    MixInto(out, FmBell(1.1, Midi(76), 1.0, 1.0, 0.35), 0.0, 0.35);
    MixInto(out, Twinkle(231, 1.0, 10, 4000.0, 7500.0), 0.05, 0.3);
    AddReverb(out, 0.65, 0.25, 0.35);
    return out;
}

Signal GoalChime() {
    Signal out = Silence(1.2);
    MixInto(out, BellNote(79, 0.5, 0.5), 0.0, 0.8);
    // The second tone is a fifth above the first. Note 91, an octave above the first, enters with
    // it at lower gain to brighten it.
    MixInto(out, BellNote(86, 1.0, 0.7), 0.14, 0.8);
    MixInto(out, BellNote(91, 1.0, 0.4), 0.14, 0.35);
    MixInto(out, Twinkle(241, 1.0, 8, 3500.0, 8000.0), 0.18, 0.3);
    AddReverb(out, 0.6, 0.3, 0.3);
    return out;
}

Signal Countdown() {
    Signal out = Silence(2.4);
    for (int i = 0; i < 3; ++i) {
        Signal beep = Osc(Wave::kSine, 0.22, 880.0);
        MixInto(beep, Osc(Wave::kTriangle, 0.22, 1760.0), 0.0, 0.2);
        Adsr env{0.004, 0.05, 0.6, 0.08};
        // Gate 0.12 plus release 0.08 ends at 0.2 s, inside the 0.22 s beep. The ticks fall at 0,
        // 0.6 and 1.2 s, which puts the go at 1.8 s on the same beat.
        env.Apply(beep, 0.12);
        MixInto(out, beep, 0.6 * i, 0.8);
    }
    Signal go = Osc(Wave::kSine, 0.55, 1760.0);
    MixInto(go, Osc(Wave::kTriangle, 0.55, 1318.5), 0.0, 0.4);
    Adsr env{0.004, 0.1, 0.7, 0.2};
    env.Apply(go, 0.35);
    MixInto(out, go, 1.8, 0.8);
    AddReverb(out, 0.3, 0.4, 0.15);
    return out;
}

Signal BigCheer() {
    const double len = 2.6;
    Signal out = Silence(len);
    // All the random choices below draw from this one generator in turn, so adding or removing a
    // draw changes everything after it.
    Noise n(251);
    // Crowd: many band-passed noise "voices", each swelling at its own pace.
    for (int v = 0; v < 24; ++v) {
        const double attack = n.Range(0.15, 0.6);
        const double hold = n.Range(0.6, 1.2);
        const double centre = n.Range(450.0, 2600.0);
        Signal voice = ShapedNoise(n.Next(), len, FilterType::kBandPass,
                                   WithVibrato(Constant(centre), n.Range(3.0, 7.0), 2.0), 3.0);
        Adsr env{attack, 0.3, 0.7, n.Range(0.5, 0.9)};
        // The gate is attack plus hold, so each voice reaches full level before its release,
        // however slow its swell.
        env.Apply(voice, attack + hold);
        // Syllable-rate flutter: a crowd shouting, not wind.
        const double rate = n.Range(3.0, 8.0);
        const double phase = n.Unit();
        for (std::size_t k = 0; k < voice.size(); ++k) {
            // The gain swings between 0.1 and 1.0, so a voice dips without going silent and is
            // never boosted. Phase counts in cycles, so 0..1 covers a full turn and the voices do
            // not pulse together.
            voice[k] *= static_cast<float>(0.55 + 0.45 * std::sin(kTwoPi * (rate * Seconds(k) + phase)));
        }
        MixInto(out, voice, n.Range(0.0, 0.2), 0.5);
    }
    // A few "yay" voices: buzzy tones through a vowel filter, gliding up.
    for (int v = 0; v < 5; ++v) {
        const double f = n.Range(220.0, 420.0);
        Signal yay = Osc(Wave::kSaw, 0.9, WithVibrato(Glide(f, f * 1.3, 0.25), 5.5, 0.5, 0.15));
        Filter(yay, FilterType::kBandPass, n.Range(700.0, 1000.0), 2.5);
        Adsr env{0.05, 0.2, 0.7, 0.3};
        env.Apply(yay, 0.55);
        MixInto(out, yay, n.Range(0.1, 0.7), 0.35);
    }
    // Whistles.
    for (int w = 0; w < 2; ++w) {
        const double f = n.Range(1800.0, 2600.0);
        Signal wh = Osc(Wave::kSine, 0.6, Glide(f, f * 1.5, 0.3, 0.7));
        Adsr env{0.03, 0.1, 0.8, 0.2};
        env.Apply(wh, 0.35);
        MixInto(out, wh, 0.3 + 0.7 * w, 0.2);
    }
    // Claps.
    for (int c = 0; c < 40; ++c) {
        Signal clap = NoiseHit(n.Next(), 0.05, 0.0005, 0.008);
        Filter(clap, FilterType::kBandPass, n.Range(900.0, 2000.0), 1.2);
        MixInto(out, clap, n.Range(0.15, 1.9), n.Range(0.4, 1.0));
    }
    AddReverb(out, 0.7, 0.4, 0.35);
    // Crowd voices may still be sounding here: the longest envelope, 0.6 + 1.2 + 0.9 = 2.7 s,
    // outlasts the 2.6 s buffer. The fade brings them to zero.
    FadeOut(out, 0.4);
    return out;
}

Signal Firework(int variant) {
    const double len = 1.5;
    Signal out = Silence(len);
    // Seeds are spaced by 10 per variant to leave room for the offsets below: variant 3 uses 330
    // and 331 for its pops, 335 and 336 for its crackles.
    const auto seed = static_cast<std::uint64_t>(300 + 10 * variant);
    double burst = 0.0;
    if (variant == 2) {
        // Rocket whistle before the burst.
        Signal whistle = Osc(Wave::kSine, 0.35, Glide(900.0, 2600.0, 0.35, 0.8));
        Adsr env{0.05, 0.1, 0.8, 0.05};
        env.Apply(whistle, 0.3);
        MixInto(out, whistle, 0.0, 0.25);
        // The burst starts 20 ms before the whistle's buffer ends, so no gap separates them.
        burst = 0.33;
    }
    const int bursts = variant == 3 ? 2 : 1;
    for (int b = 0; b < bursts; ++b) {
        // Variant 2 bursts once at 0.33 s; variant 3 bursts at 0 and 0.22 s.
        const double at = burst + 0.22 * b;
        Signal thump = ToneHit(Wave::kSine, 0.4, Glide(140.0, 45.0, 0.12), 0.001, 0.09);
        MixInto(out, thump, at, 0.7);
        Signal pop = NoiseHit(seed + b, 0.3, 0.0005, 0.05);
        Filter(pop, FilterType::kLowPass, 2200.0, 0.7);
        MixInto(out, pop, at, 0.9);
        const double bright = variant == 3 ? 5200.0 : 3800.0;
        // The start time is passed to Crackle itself, so the result is mixed at 0.0, not at the
        // burst. Passing it in both places would delay the sparks twice.
        MixInto(out, Crackle(seed + 5 + b, len, 70, at + 0.12, len - at - 0.3, bright), 0.0, 0.6);
    }
    AddReverb(out, 0.75, 0.3, 0.35);
    return out;
}

Signal VictoryFanfare() {
    const double len = 2.8;
    Signal out = Silence(len);
    struct Note {
        double at, note, gate;
    };
    // Pick-up triplet, a held fifth, a turn, then the tonic chord.
    constexpr Note kLead[] = {{0.0, 67, 0.1},   {0.13, 72, 0.1},  {0.26, 76, 0.1},
                              {0.39, 79, 0.28}, {0.75, 76, 0.11}, {0.9, 79, 0.11}};
    // The last lead note's gate closes at 0.9 + 0.11 = 1.01 s, just before the chord enters at
    // 1.05 s.
    for (const Note& n : kLead) MixInto(out, BrassNote(n.note, n.gate, 0.12, 0.8), n.at, 0.8);
    constexpr double kChord[] = {60, 64, 67, 72, 84};
    for (double note : kChord) MixInto(out, BrassNote(note, 1.2, 0.45, 0.6), 1.05, 0.45);
    // Timpani-like hit and a cymbal swell under the chord.
    MixInto(out, ToneHit(Wave::kSine, 0.9, Glide(110.0, 90.0, 0.2), 0.002, 0.3), 1.05, 0.6);
    Signal cym = ShapedNoise(401, 1.4, FilterType::kHighPass, Constant(5000.0), 0.7);
    // The noise needs this shaping to sound struck: a fast rise, then a decay that falls to 1/e
    // every 0.25 s.
    ApplyAttackDecay(cym, 0.01, 0.25);
    MixInto(out, cym, 1.05, 0.06);
    MixInto(out, Twinkle(402, 1.4, 12, 3500.0, 9000.0), 1.1, 0.25);
    AddReverb(out, 0.65, 0.4, 0.3);
    FadeOut(out, 0.3);
    return out;
}

Signal DefeatPhrase() {
    const double len = 2.7;
    Signal out = Silence(len);
    constexpr double kNotes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const double gate = last ? 1.05 : 0.32;
        const double f = Midi(kNotes[i]);
        // Muted-trombone "wah": the filter opens and closes on every note; the
        // last one droops and wobbles.
        PitchCurve hz = last ? WithVibrato(Glide(f, f * 0.97, gate, 1.5), 5.0, 0.35, 0.2) : Constant(f);
        // The buffer leaves 0.2 s after the gate, enough for the 0.18 s release. Notes start 0.45
        // s apart, so each tail overlaps the next note by about 50 ms.
        Signal s = Osc(Wave::kSaw, gate + 0.2, hz);
        MixInto(s,
                Osc(
                    Wave::kSaw, gate + 0.2, [&](double t) { return hz(t) * 1.003; }, 0.4),
                0.0, 0.7);
        const double open = last ? 0.35 : 0.12;
        FilterSweep(
            s, FilterType::kLowPass,
            [=](double t) {
                // u climbs from 0 to 1 while the filter opens, then decays, moving the cutoff
                // between 1.2 and 5.2 times the note's pitch. For note 67 (392 Hz) that is about
                // 470 to 2038 Hz, so the vowel keeps its colour on every note.
                const double u = t < open ? t / open : std::exp(-(t - open) / (gate * 0.6));
                return f * (1.2 + 4.0 * u);
            },
            2.5);
        Adsr env{0.03, 0.1, 0.85, 0.18};
        env.Apply(s, gate);
        MixInto(out, s, 0.45 * i, 0.6);
    }
    AddReverb(out, 0.5, 0.5, 0.25);
    FadeOut(out, 0.25);
    return out;
}

Signal ComboChime() {
    Signal out = Silence(0.6);
    // A fifth up, then the octave: short enough for a badge that pops every shot.
    MixInto(out, FmBell(0.35, Midi(84), 2.0, 1.2, 0.12), 0.0, 0.45);
    MixInto(out, FmBell(0.45, Midi(91), 2.0, 1.4, 0.16), 0.06, 0.5);
    MixInto(out, BellNote(96, 0.4, 0.6), 0.06, 0.3);
    // A very short high-passed noise burst sharpens the onset, under the first bell.
    Signal tick = NoiseHit(311, 0.03, 0.0003, 0.004);
    Filter(tick, FilterType::kHighPass, 4000.0, 0.7);
    MixInto(out, tick, 0.0, 0.25);
    AddReverb(out, 0.45, 0.35, 0.25);
    return out;
}

Signal LastShotsWarning() {
    Signal out = Silence(0.7);
    // Rounded square pulses a minor third apart: heard over the music, but
    // not an alarm.
    constexpr double kNotes[] = {69, 72};
    for (int i = 0; i < 2; ++i) {
        Signal beep = Osc(Wave::kSquare, 0.16, Midi(kNotes[i]));
        // A sine an octave below adds weight to the pulse.
        MixInto(beep, Osc(Wave::kSine, 0.16, Midi(kNotes[i] - 12)), 0.0, 0.8);
        Filter(beep, FilterType::kLowPass, 1800.0, 0.7);
        Adsr env{0.008, 0.05, 0.7, 0.06};
        // Each pulse ends after 0.09 + 0.06 = 0.15 s, and the next starts at 0.2 s, so the two
        // stay separate.
        env.Apply(beep, 0.09);
        MixInto(out, beep, 0.2 * i, 0.5);
    }
    AddReverb(out, 0.35, 0.5, 0.15);
    return out;
}

Signal IntroCard() {
    Signal out = Silence(1.4);
    // The sweep: band-passed noise rising as the card slides in.
    const PitchCurve centre = Glide(300.0, 2600.0, 0.35, 1.3);
    Signal air = ShapedNoise(321, 0.4, FilterType::kBandPass, centre, 1.2);
    Adsr env{0.15, 0.1, 0.6, 0.12};
    env.Apply(air, 0.22);
    MixInto(out, air, 0.0, 0.5);
    // The landing: a soft major chord of bells.
    constexpr double kChord[] = {72, 76, 79, 84};
    // The sweep's envelope ends at 0.34 s, so the first bell at 0.32 s lands while the air is
    // still fading.
    for (int i = 0; i < 4; ++i) MixInto(out, BellNote(kChord[i], 0.9, 0.4), 0.32 + 0.02 * i, 0.3);
    MixInto(out, Twinkle(322, 0.8, 6, 3000.0, 6500.0), 0.35, 0.2);
    AddReverb(out, 0.6, 0.3, 0.3);
    return out;
}

}  // namespace hexpop::sfx
