#pragma once

#include <array>
#include <vector>

#include "tools/sfx_baker/signal.hpp"

namespace hexpop::sfx {

// Small room/hall: eight damped feedback combs in parallel into four
// all-passes, per channel, the right channel's delays a little longer for
// width. `room` (0..1) sets the decay, `damp` (0..1) how fast highs die.
// Linear and time-invariant, so a looped piece can be reverberated over one
// period plus its tail and folded (see Sequencer).
class Reverb {
public:
    Reverb(double room, double damp);

    // One mono input sample in, the wet stereo pair out.
    void Process(float in, float& out_l, float& out_r);

private:
    struct Comb {
        std::vector<float> buf;
        std::size_t idx = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buf;
        std::size_t idx = 0;
    };
    static float Run(Comb& c, float in, float feedback, float damp);
    static float Run(Allpass& a, float in);

    float feedback_;
    float damp_;
    std::array<std::array<Comb, 8>, 2> combs_;
    std::array<std::array<Allpass, 4>, 2> allpasses_;
};

// Dry signal plus `wet` × the reverb (mono sum of both channels).
void AddReverb(Signal& s, double room, double damp, double wet);

// Feedback delay: repeats every `delay` seconds, each `feedback` × the last,
// low-passed so repeats get darker.
void AddEcho(Signal& s, double delay, double feedback, double wet);

}  // namespace hexpop::sfx
