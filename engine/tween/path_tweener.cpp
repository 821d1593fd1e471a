/*
 * Startup turns the waypoints into control points and a table of cumulative curve lengths. ApplyAt
 * looks its progress up in that table, so equal steps of progress cover nearly equal distances.
 * Both evaluate the curve through SegmentPoint, and the table is valid only for the points it was
 * measured from, so Startup rebuilds the two together.
 */
#include "engine/tween/path_tweener.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

PathTweener::PathTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints,
                         int resolution)
    : getter_(std::move(get)),
      setter_(std::move(set)),
      waypoints_(std::move(waypoints)),
      resolution_(std::max(1, resolution)) {}

Vec3 PathTweener::SegmentPoint(size_t i, float u) const {
    // Segment i runs from points_[i] to points_[i + 1]; the missing outer
    // control points are the end points mirrored, so the curve leaves and
    // reaches its ends along the first and last chords.
    const size_t n = points_.size();
    Vec3 p1 = points_[i], p2 = points_[i + 1];
    Vec3 p0 = i > 0 ? points_[i - 1] : p1 * 2.0f - p2;
    Vec3 p3 = i + 2 < n ? points_[i + 2] : p2 * 2.0f - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

void PathTweener::Startup() {
    Vec3 start = getter_ ? getter_() : Vec3{};
    points_.clear();
    points_.push_back(start);
    for (Vec3 w : waypoints_) points_.push_back(relative ? start + w : w);
    // The leading 0 belongs to the start point, which makes samples_[k] the length reached after k
    // / resolution_ segments.
    samples_.assign(1, 0.0f);
    length_ = 0;
    if (points_.size() >= 2) {
        for (size_t s = 0; s + 1 < points_.size(); ++s) {
            Vec3 prev = points_[s];
            for (int k = 1; k <= resolution_; ++k) {
                Vec3 p = SegmentPoint(s, static_cast<float>(k) / resolution_);
                length_ += Vec3::Distance(prev, p);
                samples_.push_back(length_);
                prev = p;
            }
        }
    }
    if (speedBased) {
        float speed = duration;
        duration = speed > 0 ? length_ / speed : 0.0f;
    }
}

Vec3 PathTweener::PointAtFraction(float u) const {
    if (points_.empty()) return {};
    if (points_.size() < 2 || length_ <= 0) return points_.back();
    u = Clamp01(u);
    if (u >= 1.0f) return points_.back();
    float want = u * length_;
    auto it = std::upper_bound(samples_.begin(), samples_.end(), want);
    // Clamped so that lo and hi are both valid indices even when rounding leaves no sample greater
    // than want.
    size_t hi = static_cast<size_t>(
        std::clamp<std::ptrdiff_t>(it - samples_.begin(), 1, static_cast<std::ptrdiff_t>(samples_.size()) - 1));
    size_t lo = hi - 1;
    float span = samples_[hi] - samples_[lo];
    float f = span > 0 ? (want - samples_[lo]) / span : 0.0f;
    // With resolution_ 10, lo = 13 and f = 0.5 give 1.35, which is segment 1 at u = 0.35.
    float param = (static_cast<float>(lo) + f) / resolution_;  // segments along the whole path
    // At the very end param can equal the number of segments; the cap then yields the last segment
    // at u = 1 instead of an index past it.
    size_t seg = std::min(static_cast<size_t>(param), points_.size() - 2);
    return SegmentPoint(seg, param - static_cast<float>(seg));
}

void PathTweener::ApplyAt(int loopIndex, double time) {
    if (setter_) setter_(PointAtFraction(Progress(loopIndex, time)));
}

}  // namespace engine
