#pragma once

#include <cstddef>
#include <vector>

// Mono sample buffers and the small helpers every recipe shares. Samples are
// floats in full scale (-1..1); times are seconds at kSampleRate.
namespace hexpop::sfx {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Signal = std::vector<float>;

// Whole samples in `seconds`, rounded to nearest; never negative.
std::size_t Frames(double seconds);
double Seconds(std::size_t frames);

Signal Silence(double seconds);

// Adds `src` × gain into `dst` starting at `at_seconds`; the part beyond the
// end of `dst` is dropped (dst keeps its length).
void MixInto(Signal& dst, const Signal& src, double at_seconds, double gain = 1.0);

void Scale(Signal& s, double gain);

// Linear fades over the first / last `seconds` of the buffer.
void FadeIn(Signal& s, double seconds);
void FadeOut(Signal& s, double seconds);

double Midi(double note);  // MIDI note number to Hz (A4 = 69 = 440 Hz)

}  // namespace hexpop::sfx
