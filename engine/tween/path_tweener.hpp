#pragma once
// Moves a position along a Catmull-Rom curve from where it is at start through
// the given waypoints, at constant speed along the curve: the curve's length
// is measured with `resolution` samples per segment.
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/tween/tween_core.hpp"

namespace engine {

class PathTweener final : public TweenCore {
public:
    PathTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints, int resolution);

    // The point at fraction u in [0, 1] of the curve's length (valid once started).
    Vec3 PointAtFraction(float u) const;
    float length() const { return length_; }

protected:
    void Startup() override;
    void ApplyAt(int loopIndex, double time) override;

private:
    Vec3 SegmentPoint(size_t segment, float u) const;

    std::function<Vec3()> getter_;
    std::function<void(Vec3)> setter_;
    std::vector<Vec3> waypoints_;
    int resolution_;
    std::vector<Vec3> points_;    // start, then the waypoints
    std::vector<float> samples_;  // cumulative length at each sample, segments * resolution + 1
    float length_ = 0;
};

}  // namespace engine
