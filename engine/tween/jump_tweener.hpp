#pragma once
// A jump: the position moves from its start to the end point while its y
// rides `numJumps` parabolic arcs of height `power` above that straight line.
// The ease warps the whole jump (the arcs and the straight move together).
#include <functional>

#include "engine/core/math.hpp"
#include "engine/tween/tween_core.hpp"

namespace engine {

class JumpTweener final : public TweenCore {
public:
    JumpTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float power, int numJumps);

protected:
    void Startup() override;
    void ApplyAt(int loopIndex, double time) override;

private:
    std::function<Vec3()> getter_;
    std::function<void(Vec3)> setter_;
    Vec3 endParam_, start_, end_;
    float power_;
    int numJumps_;
};

}  // namespace engine
