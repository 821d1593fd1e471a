#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/sfx_baker/levels.hpp"
#include "tools/sfx_baker/sequencer.hpp"
#include "tools/sfx_baker/signal.hpp"

namespace hexpop::sfx {
namespace {

// A flat 441 Hz sine for exactly the gate: no tail of its own, so anything
// after the note ends comes from the sequencer (reverb, folding).
Signal FlatSine(double, double gate, double) {
    Signal s(Frames(gate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(0.5 * std::sin(kTwoPi * 441.0 * Seconds(i)));
    return s;
}

double Rms(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
    double e = 0.0;
    for (std::size_t f = from; f < to; ++f) e += stereo[2 * f] * stereo[2 * f];
    return std::sqrt(e / static_cast<double>(to - from));
}

TEST(SequencerLoop, NoteHeldAcrossTheEndCarriesOnAtTheStart) {
    Sequencer seq(120.0, 4);  // 2 s loop
    const int t = seq.AddTrack(FlatSine, 1.0, 0.0, 0.0);
    seq.AddNote(t, 3.5, 1.0, 60, 1.0);  // 1.75 s .. 2.25 s: a quarter second past the end
    const auto out = seq.RenderLoop(0.5, 0.5, 1.0);
    const std::size_t n = seq.LoopFrames();
    ASSERT_EQ(out.size(), 2 * n);
    // The part past the end is at the start, in phase: the join is one sine step.
    const double max_step = 0.5 * std::cos(kPi / 4) * kTwoPi * 441.0 / kSampleRate;
    EXPECT_LE(std::abs(out[0] - out[2 * (n - 1)]), max_step * 1.01);
    EXPECT_NEAR(Rms(out, 0, Frames(0.2)), Rms(out, n - Frames(0.2), n), 1e-3);
    EXPECT_NEAR(Rms(out, Frames(0.3), Frames(1.7)), 0.0, 1e-6);  // and nothing else
}

TEST(SequencerLoop, ReverbOfTheLastBeatRingsIntoTheFirst) {
    Sequencer seq(120.0, 4);
    const int t = seq.AddTrack(FlatSine, 1.0, 0.0, 1.0);
    seq.AddNote(t, 3.0, 0.9, 60, 1.0);  // ends just before the loop end
    const auto out = seq.RenderLoop(0.7, 0.3, 3.0);
    EXPECT_GT(Rms(out, 0, Frames(0.1)), 1e-3);
    // Continuous at the join: the wet tail is the same signal on both sides.
    const std::size_t n = seq.LoopFrames();
    EXPECT_LT(std::abs(out[0] - out[2 * (n - 1)]), 0.02);
}

TEST(SequencerLines, RejectsUnknownStepsAndLinesLongerThanTheLoop) {
    Sequencer seq(120.0, 4);
    const int t = seq.AddTrack(FlatSine, 1.0, 0.0, 0.0);
    for (const char* bad : {"C4 H4", "C9", "C#", "c4", "C4+", "x y", ". . . . . . . . ."}) {
        EXPECT_THROW(seq.AddLine(t, 2, bad), std::invalid_argument) << bad;
    }
    EXPECT_NO_THROW(seq.AddLine(t, 2, "C4 - E4+G4 . | x X:0.9 o -"));
}

TEST(SequencerLines, NoteNames) {
    const std::pair<const char*, double> cases[] = {{"C4", 60}, {"A4", 69}, {"F#5", 78}, {"Bb3", 58}, {"C0", 12}};
    for (const auto& [name, midi] : cases) EXPECT_EQ(ParseNote(name), midi) << name;
}

TEST(Limiter, HoldsTheCeilingAndLeavesQuietPartsAlone) {
    std::vector<float> s(Frames(0.5));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(0.3 * std::sin(kTwoPi * 200.0 * Seconds(i)));
    const std::size_t spike = Frames(0.25);
    for (std::size_t i = spike; i < spike + 50; ++i) s[i] = (i % 2 ? 1.7f : -1.4f);
    const std::vector<float> before = s;
    Limit(s, 1, 0.89);
    for (float x : s) ASSERT_LE(std::abs(x), 0.89f + 1e-6f);
    // Far from the spike nothing changed.
    for (std::size_t i = 0; i < Frames(0.2); ++i) ASSERT_EQ(s[i], before[i]);
    for (std::size_t i = Frames(0.3); i < s.size(); ++i) ASSERT_EQ(s[i], before[i]);
}

TEST(Levels, NormaliseReachesTheTargetUnderTheCeiling) {
    std::vector<float> s(Frames(0.4), 0.0f);
    for (std::size_t i = 0; i < Frames(0.1); ++i)
        s[i] = static_cast<float>(0.01 * std::sin(kTwoPi * 500.0 * Seconds(i)));
    const Levels lv = Normalise(s, 1, -12.0, -1.2, false);
    EXPECT_NEAR(lv.loudness_db, -12.0, 0.1);
    EXPECT_LE(lv.peak_db, -1.2 + 1e-6);
}

}  // namespace
}  // namespace hexpop::sfx
