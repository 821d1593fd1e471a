#pragma once

#include "tools/sfx_baker/signal.hpp"

namespace hexpop::sfx {

// Attack/decay/sustain/release in seconds; sustain is a level (0..1). The gate
// is how long the note is held; the release starts from wherever the envelope
// stands when the gate closes.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    double At(double t, double gate) const;
    // Total length of a note held for `gate`: gate + release.
    double Length(double gate) const { return gate + release; }
    void Apply(Signal& s, double gate) const;
};

// Amplitude shape: linear attack then exponential decay with time constant
// `tau` (amplitude falls to 1/e after tau seconds). The last few
// milliseconds fade to zero so the buffer can end anywhere without a click.
void ApplyAttackDecay(Signal& s, double attack, double tau);

}  // namespace hexpop::sfx
