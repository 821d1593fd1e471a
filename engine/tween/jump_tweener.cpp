/*
 * Startup fixes both end points, and ApplyAt derives each position from those and the current
 * progress alone, so no state carries over from one frame to the next.
 */
#include "engine/tween/jump_tweener.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

JumpTweener::JumpTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float power, int numJumps)
    : getter_(std::move(get)),
      setter_(std::move(set)),
      endParam_(end),
      power_(power),
      numJumps_(std::max(1, numJumps)) {}

void JumpTweener::Startup() {
    start_ = getter_ ? getter_() : Vec3{};
    end_ = relative ? start_ + endParam_ : endParam_;
    if (speedBased) {
        float speed = duration;
        duration = speed > 0 ? Vec3::Distance(start_, end_) / speed : 0.0f;
    }
}

void JumpTweener::ApplyAt(int loopIndex, double time) {
    float p = Progress(loopIndex, time);
    Vec3 v = Vec3::Lerp(start_, end_, p);
    if (p > 0.0f && p < 1.0f) {
        float s = p * static_cast<float>(numJumps_);
        float f = s - std::floor(s);
        // 4f(1 - f) is 0 at both ends of an arc and 1 at its middle: with 2 jumps, p = 0.25 gives
        // f = 0.5 and the full power_.
        v.y += power_ * 4.0f * f * (1.0f - f);
    }
    if (setter_) setter_(v);
}

}  // namespace engine
