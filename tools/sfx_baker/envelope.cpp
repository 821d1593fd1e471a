#include "tools/sfx_baker/envelope.hpp"

#include <algorithm>
#include <cmath>

namespace hexpop::sfx {

namespace {

double HeldLevel(const Adsr& e, double t) {
    if (t < e.attack) return e.attack > 0.0 ? t / e.attack : 1.0;
    const double td = t - e.attack;
    if (td < e.decay) return 1.0 - (1.0 - e.sustain) * (td / e.decay);
    return e.sustain;
}

}  // namespace

double Adsr::At(double t, double gate) const {
    if (t < 0.0) return 0.0;
    if (t < gate) return HeldLevel(*this, t);
    const double from = HeldLevel(*this, gate);
    const double tr = t - gate;
    if (release <= 0.0 || tr >= release) return 0.0;
    // Quadratic release: ends with zero slope, so no click when the tail stops.
    const double u = 1.0 - tr / release;
    return from * u * u;
}

void Adsr::Apply(Signal& s, double gate) const {
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] *= static_cast<float>(At(Seconds(i), gate));
    }
}

void ApplyAttackDecay(Signal& s, double attack, double tau) {
    const double fall = std::exp(-1.0 / (tau * kSampleRate));  // per-sample decay
    double d = 1.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Seconds(i);
        if (t < attack) {
            s[i] *= static_cast<float>(t / attack);
        } else {
            s[i] *= static_cast<float>(d);
            d *= fall;
        }
    }
    // Parts are mixed into longer clips: end at zero, never mid-swing.
    FadeOut(s, std::min(0.004, 0.2 * Seconds(s.size())));
}

}  // namespace hexpop::sfx
