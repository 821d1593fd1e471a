#pragma once
// A look-ahead soft limiter for the master mix, on interleaved float frames
// (full scale ±1). It is a pure buffer processor: the device runs it on the
// mixer's output, tests run it on arrays.
//
// Levels below the knee pass untouched. Above it the gain follows a soft
// curve that approaches the ceiling and never reaches it. The gain is shared
// by all channels (the stereo image stays put), falls over the look-ahead
// before a peak reaches the output and recovers over the release time, so a
// pile-up of sounds is turned down as a whole instead of crackling. The output
// is delayed by LatencyFrames().
#include <cstddef>
#include <vector>

namespace engine {

class SoftLimiter {
public:
    struct Settings {
        int sampleRate = 44100;
        int channels = 2;
        float kneeDb = -6.0f;      // the curve starts here
        float ceilingDb = -1.0f;   // no output sample reaches it
        float lookaheadMs = 1.5f;  // the fall takes twice this
        float releaseMs = 120.0f;  // time to recover ~63 % of a dip
    };

    explicit SoftLimiter(const Settings& settings);

    // Processes `frames` frames in place.
    void Process(float* samples, std::size_t frames);
    void Reset();

    std::size_t LatencyFrames() const { return 2 * window_; }
    float ceiling() const { return ceiling_; }
    // Gain applied to the last frame written (1 = untouched).
    float gain() const { return gain_; }

    // The gain the soft curve asks for a frame whose largest magnitude is `peak`.
    float CurveGain(float peak) const;

private:
    Settings settings_;
    int channels_;
    std::size_t window_;  // look-ahead half width in frames
    float knee_, ceiling_, release_;
    // Delay line of 2 * window_ frames.
    std::vector<float> delay_;
    std::size_t delayAt_ = 0;
    // Sliding minimum of the wanted gains over 2 * window_ + 1 frames, as a
    // monotonic queue in a ring (values and the frame they belong to).
    std::vector<float> minValue_;
    std::vector<std::size_t> minFrame_;
    std::size_t minHead_ = 0, minSize_ = 0;
    // Box average of the sliding minimum over 2 * window_ + 1 frames.
    std::vector<float> held_;
    std::size_t heldAt_ = 0;
    double heldSum_ = 0;
    std::size_t frame_ = 0;
    float gain_ = 1.0f;
};

}  // namespace engine
