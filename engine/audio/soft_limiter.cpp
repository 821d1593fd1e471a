#include "engine/audio/soft_limiter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float DbToLinear(float db) { return std::pow(10.0f, db / 20.0f); }
}  // namespace

SoftLimiter::SoftLimiter(const Settings& settings)
    : settings_(settings),
      channels_(std::max(1, settings.channels)),
      window_(std::max<std::size_t>(
          1, static_cast<std::size_t>(std::lround(settings.lookaheadMs * 0.001f * settings.sampleRate)))),
      knee_(DbToLinear(settings.kneeDb)),
      ceiling_(DbToLinear(settings.ceilingDb)),
      release_(1.0f - std::exp(-1.0f / (std::max(1.0f, settings.releaseMs) * 0.001f * settings.sampleRate))) {
    knee_ = std::min(knee_, ceiling_ * 0.99f);
    Reset();
}

void SoftLimiter::Reset() {
    delay_.assign(2 * window_ * static_cast<std::size_t>(channels_), 0.0f);
    delayAt_ = 0;
    minValue_.assign(2 * window_ + 1, 1.0f);
    minFrame_.assign(2 * window_ + 1, 0);
    minHead_ = 0;
    minSize_ = 0;
    held_.assign(2 * window_ + 1, 1.0f);
    heldAt_ = 0;
    heldSum_ = static_cast<double>(held_.size());
    frame_ = 0;
    gain_ = 1.0f;
}

float SoftLimiter::CurveGain(float peak) const {
    if (peak <= knee_) return 1.0f;
    // Output level: the knee plus the excess squeezed by tanh into the space
    // left under the ceiling, so it tends to the ceiling and stays below it.
    const float room = ceiling_ - knee_;
    const float out = knee_ + room * std::tanh((peak - knee_) / room);
    return std::min(1.0f, out / peak) * 0.9999f;
}

void SoftLimiter::Process(float* samples, std::size_t frames) {
    const auto ch = static_cast<std::size_t>(channels_);
    const std::size_t span = 2 * window_ + 1;
    const std::size_t delayFrames = 2 * window_;
    for (std::size_t f = 0; f < frames; ++f, ++frame_) {
        float* x = samples + f * ch;
        float peak = 0.0f;
        for (std::size_t c = 0; c < ch; ++c) peak = std::max(peak, std::abs(x[c]));
        const float want = CurveGain(peak);

        // Sliding minimum over the last `span` frames (the frame leaving the
        // delay line now sits in its middle, window_ frames behind the
        // newest and window_ ahead of the oldest).
        while (minSize_ > 0 && minValue_[(minHead_ + minSize_ - 1) % span] >= want) --minSize_;
        minValue_[(minHead_ + minSize_) % span] = want;
        minFrame_[(minHead_ + minSize_) % span] = frame_;
        ++minSize_;
        while (minFrame_[minHead_] + span <= frame_) {
            minHead_ = (minHead_ + 1) % span;
            --minSize_;
        }
        const float held = minValue_[minHead_];

        // Box average of the held minimum: every window averaged at a frame
        // covers that frame's own wanted gain, so the average never asks for
        // more than it; the fall is a smooth ramp instead of a step.
        heldSum_ += static_cast<double>(held) - held_[heldAt_];
        held_[heldAt_] = held;
        heldAt_ = (heldAt_ + 1) % span;
        const float smooth = static_cast<float>(heldSum_ / static_cast<double>(span));

        // Recover slowly; never above what the look-ahead asks for.
        gain_ = std::min(smooth, gain_ + (1.0f - gain_) * release_);

        float* d = delay_.data() + delayAt_ * ch;
        for (std::size_t c = 0; c < ch; ++c) {
            const float out = d[c] * gain_;
            d[c] = x[c];
            x[c] = std::clamp(out, -ceiling_, ceiling_);
        }
        delayAt_ = (delayAt_ + 1) % delayFrames;
    }
}

}  // namespace engine
