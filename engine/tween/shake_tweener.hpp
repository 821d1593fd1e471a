#pragma once
// A shake: the value visits a chain of random offsets around its start and
// comes back to it exactly at the end. About `vibrato` offsets per second;
// each direction turns from the previous one by 180° ± up to `randomness`
// degrees (180: fully random); with fadeOut the offsets shrink linearly to
// zero. Offsets lie in the xy plane, scaled per axis by `strength`. The random
// draws come from engine::VisualRandom when the shake starts (a shake is only
// seen, so it never moves the game's draws), and seeded runs repeat.
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/tween/tween_core.hpp"

namespace engine {

class ShakeTweener final : public TweenCore {
public:
    ShakeTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 strength, int vibrato, float randomness,
                 bool snapping, bool fadeOut);

    Vec3 restValue() const { return start_; }

protected:
    void Startup() override;
    void ApplyAt(int loopIndex, double time) override;

private:
    std::function<Vec3()> getter_;
    std::function<void(Vec3)> setter_;
    Vec3 strength_;
    int vibrato_;
    float randomness_;
    bool snapping_, fadeOut_;
    Vec3 start_;
    std::vector<Vec3> offsets_;  // the last one is zero
};

}  // namespace engine
