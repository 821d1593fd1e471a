/*
 * Adds space to sounds with two independent effects. The reverb sends each scaled input sample
 * through parallel combs, then through all-passes in series, once per channel; its ring buffers
 * carry state from call to call, so samples must arrive in order. The echo works on a whole buffer
 * at once. Both buffer functions keep the signal's length, so ringing past the end is cut.
 */
#include "tools/sfx_baker/reverb.hpp"

#include "tools/sfx_baker/filter.hpp"

namespace hexpop::sfx {

namespace {

// Mutually prime delay lengths in samples at 44.1 kHz.
constexpr std::array<std::size_t, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpassLengths = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
// Eight combs summed with feedback near 0.9 gain about 8/(1-0.9); this keeps
// the wet level near the dry one.
constexpr float kInputGain = 0.015f;

}  // namespace

Reverb::Reverb(double room, double damp)
    : feedback_(static_cast<float>(0.7 + 0.28 * room)), damp_(static_cast<float>(damp)) {
    for (std::size_t ch = 0; ch < 2; ++ch) {
        const std::size_t extra = ch == 0 ? 0 : kStereoSpread;
        for (std::size_t i = 0; i < 8; ++i) combs_[ch][i].buf.assign(kCombLengths[i] + extra, 0.0f);
        for (std::size_t i = 0; i < 4; ++i) allpasses_[ch][i].buf.assign(kAllpassLengths[i] + extra, 0.0f);
    }
}

float Reverb::Run(Comb& c, float in, float feedback, float damp) {
    // Reading the slot before overwriting it makes the delay exactly the buffer's length. The
    // low-pass in `store` sits inside the loop, so highs lose more on every round.
    const float out = c.buf[c.idx];
    c.store = out * (1.0f - damp) + c.store * damp;
    c.buf[c.idx] = in + c.store * feedback;
    if (++c.idx == c.buf.size()) c.idx = 0;
    return out;
}

float Reverb::Run(Allpass& a, float in) {
    const float held = a.buf[a.idx];
    const float out = held - in;
    a.buf[a.idx] = in + held * 0.5f;
    if (++a.idx == a.buf.size()) a.idx = 0;
    return out;
}

void Reverb::Process(float in, float& out_l, float& out_r) {
    const float x = in * kInputGain;
    float out[2] = {0.0f, 0.0f};
    for (std::size_t ch = 0; ch < 2; ++ch) {
        float acc = 0.0f;
        for (Comb& c : combs_[ch]) acc += Run(c, x, feedback_, damp_);
        for (Allpass& a : allpasses_[ch]) acc = Run(a, acc);
        out[ch] = acc;
    }
    out_l = out[0];
    out_r = out[1];
}

void AddReverb(Signal& s, double room, double damp, double wet) {
    Reverb r(room, damp);
    // The half averages the two channels that are summed below.
    const auto w = static_cast<float>(wet * 0.5);
    for (float& x : s) {
        float l = 0.0f;
        float rr = 0.0f;
        r.Process(x, l, rr);
        x += w * (l + rr);
    }
}

void AddEcho(Signal& s, double delay, double feedback, double wet) {
    const std::size_t d = Frames(delay);
    if (d == 0 || d >= s.size()) return;
    Signal line(s.size(), 0.0f);
    Biquad tone(FilterType::kLowPass, 3500.0, 0.6);
    const auto fb = static_cast<float>(feedback);
    for (std::size_t i = d; i < s.size(); ++i) {
        // Reads the still dry `s` and feeds back through `line`, so each repeat passes the
        // low-pass once more. `s` must stay untouched until this loop ends.
        line[i] = tone.Process(s[i - d] + fb * line[i - d]);
    }
    const auto w = static_cast<float>(wet);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += w * line[i];
}

}  // namespace hexpop::sfx
