/*
 * Startup draws the whole chain of offsets once, and ApplyAt merely interpolates between
 * neighbouring entries, so equal progress gives an equal value until the next Startup. At full
 * progress the offsets are bypassed and start_ is used directly.
 */
#include "engine/tween/shake_tweener.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/visual_random.hpp"

namespace engine {

ShakeTweener::ShakeTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 strength, int vibrato,
                           float randomness, bool snapping, bool fadeOut)
    : getter_(std::move(get)),
      setter_(std::move(set)),
      strength_(strength),
      vibrato_(std::max(1, vibrato)),
      randomness_(Clamp(randomness, 0.0f, 180.0f)),
      snapping_(snapping),
      fadeOut_(fadeOut) {}

void ShakeTweener::Startup() {
    start_ = getter_ ? getter_() : Vec3{};
    // Vibrato 10 over 0.5 s gives 5 entries. The minimum of 2 leaves room for one offset and the
    // closing zero, and keeps n - 1 from being 0 in the fade.
    int n = std::max(2, static_cast<int>(std::lround(vibrato_ * duration)));
    offsets_.assign(static_cast<size_t>(n), Vec3{});
    float angle = VisualRandom::Range(0.0f, 360.0f);
    for (int k = 0; k + 1 < n; ++k) {
        if (k > 0) angle += 180.0f + VisualRandom::Range(-randomness_, randomness_);
        // With 5 entries the fade factors are 1, 0.75, 0.5 and 0.25.
        float m = fadeOut_ ? 1.0f - static_cast<float>(k) / static_cast<float>(n - 1) : 1.0f;
        float r = angle * kDeg2Rad;
        offsets_[static_cast<size_t>(k)] = {std::cos(r) * strength_.x * m, std::sin(r) * strength_.y * m, 0.0f};
    }
}

void ShakeTweener::ApplyAt(int loopIndex, double time) {
    float p = Clamp01(Progress(loopIndex, time));
    const int n = static_cast<int>(offsets_.size());
    Vec3 v = start_;
    if (p < 1.0f && n > 0) {
        float u = p * static_cast<float>(n);
        int i = std::min(static_cast<int>(u), n - 1);
        // Entry i is the target of step i, and step 0 sets out from zero: with 5 entries, p = 0.5
        // gives u = 2.5, halfway from entry 1 to entry 2.
        Vec3 from = i > 0 ? offsets_[static_cast<size_t>(i - 1)] : Vec3{};
        v = start_ + Vec3::Lerp(from, offsets_[static_cast<size_t>(i)], u - static_cast<float>(i));
    }
    if (snapping_) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    if (setter_) setter_(v);
}

}  // namespace engine
