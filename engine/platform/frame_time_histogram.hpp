#pragma once
// The work time of a window run's frames (from the start of a frame to the
// end of its drawing, the pacing sleep left out), kept as a histogram of
// 0.1 ms buckets up to 100 ms so that an hour of frames costs no more memory
// than a second: quantiles are read to the bucket (0.1 ms), the longest
// frame exactly. Frames over 100 ms count in the last bucket.
#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

class FrameTimeHistogram {
public:
    static constexpr double kBucketMs = 0.1;
    static constexpr int kBuckets = 1000;

    void Add(double ms) {
        ms = std::max(ms, 0.0);
        const int b = std::min(static_cast<int>(ms / kBucketMs), kBuckets);
        ++buckets_[static_cast<size_t>(b)];
        ++count_;
        max_ = std::max(max_, ms);
    }
    int64_t count() const { return count_; }
    double max() const { return max_; }
    // The upper edge of the bucket holding the q-quantile (0..1: the frame at
    // rank q × (count − 1)), never above the longest frame; 0 with no frame.
    double Quantile(double q) const {
        if (count_ == 0) return 0;
        const auto rank = static_cast<int64_t>(q * static_cast<double>(count_ - 1));
        int64_t seen = 0;
        for (int b = 0; b <= kBuckets; ++b) {
            seen += buckets_[static_cast<size_t>(b)];
            if (seen > rank) return b == kBuckets ? max_ : std::min((b + 1) * kBucketMs, max_);
        }
        return max_;
    }

private:
    std::array<int64_t, kBuckets + 1> buckets_{};
    int64_t count_ = 0;
    double max_ = 0;
};

}  // namespace engine
