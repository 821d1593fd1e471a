#pragma once
// The process's sound output. Without a device (headless runs, tests) every
// source still works and keeps time; it just makes no sound.
//
// The mixer works in 32-bit float, so clips summed past full scale are not
// clipped on the way; a SoftLimiter on the mixer's output (SDL_mixer's
// post-mix) brings every pile-up back under the ceiling before the samples
// reach the sound card in its own format.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioDevice {
public:
    // Opens the default device, falling back to SDL's dummy driver when there
    // is no sound card. Returns whether a mixer is open.
    static bool Open();
    // Opens SDL's disk driver writing the limited mix to `file` (raw 32-bit
    // float stereo at 44.1 kHz), for listening to a headless run. The mixer
    // runs a few times faster than real time and KeepPace holds the game to
    // it, so a sound lands in the file at about its game time. Sources keep
    // time on the frame clock as always: the run's trace does not change.
    // Unpaced, the mixer runs as fast as it can and KeepPace does nothing
    // (to hear minutes of music in a test).
    static bool OpenCapture(const std::string& file, bool paced = true);
    static void Close();
    static bool isOpen();
    static bool capturing();
    // Makes sure at least n mixer channels exist.
    static void ReserveChannels(int n);

    // In capture mode, waits (up to a second of wall time) until the mixer
    // has written `gameSeconds` of sound since the first call; otherwise
    // does nothing.
    static void KeepPace(double gameSeconds);

    // What the mixer has put out since the device opened, after the limiter.
    struct MixStats {
        double seconds = 0;
        float peak = 0;                // largest magnitude, full scale 1
        double rms = 0;                // over the whole run
        int64_t fullScale = 0;         // samples that reach 16-bit full scale
        std::vector<float> windowRms;  // RMS of each 0.5 s of the run, in order
    };
    static MixStats Stats();
};

}  // namespace engine
