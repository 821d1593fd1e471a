/*
 * Computes start + change * progress for one value type and hands the result to a setter. Startup
 * fixes start, end and change, and must run before ApplyAt, which only reads them. The arithmetic
 * goes through TweenValueTraits, so the same tweener serves numbers, vectors and colours.
 */
#pragma once
// A tweener from a value read at start to an end value, written through a
// setter every step: the building block of moves, scales, fades, colours and
// the value tweens. T is float, int, Vec2, Vec3 or Color.
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/math.hpp"
#include "engine/tween/tween_core.hpp"

namespace engine {

// Left undefined, so a T without a specialisation fails to compile.
template <typename T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static float Sub(float a, float b) { return a - b; }
    static float Add(float a, float b) { return a + b; }
    static float Scale(float a, float s) { return a * s; }
    static float Distance(float a, float b) { return std::fabs(a - b); }
};
template <>
struct TweenValueTraits<int> {
    static int Sub(int a, int b) { return a - b; }
    static int Add(int a, int b) { return a + b; }
    // Rounds to the nearest integer, halves away from zero: 10 at 0.25 gives 2.5 and so 3. The
    // product is taken in double because float cannot hold every large int exactly.
    static int Scale(int a, float s) { return static_cast<int>(std::lround(a * static_cast<double>(s))); }
    static float Distance(int a, int b) { return static_cast<float>(std::abs(a - b)); }
};
template <>
struct TweenValueTraits<Vec2> {
    static Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
    static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
    static Vec2 Scale(Vec2 a, float s) { return a * s; }
    static float Distance(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }
};
template <>
struct TweenValueTraits<Vec3> {
    static Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
    static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
    static Vec3 Scale(Vec3 a, float s) { return a * s; }
    static float Distance(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }
};
template <>
struct TweenValueTraits<Color> {
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
    // Alpha counts like the other channels, so a speed-based fade also has a length.
    static float Distance(Color a, Color b) {
        Color d = Sub(a, b);
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    }
};

template <typename T>
class ValueTweener final : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;
    ValueTweener(std::function<T()> get, std::function<void(T)> set, T endValue)
        : getter_(std::move(get)), setter_(std::move(set)), endParam_(endValue) {}

    // Fixes the start value instead of reading it when the tween starts.
    void SetFrom(T from) {
        from_ = from;
        // A separate flag, since no value of T could stand for "not set".
        hasFrom_ = true;
    }
    // Both getters return T{} until Startup has run.
    T startValue() const { return start_; }
    T endValue() const { return end_; }

protected:
    void Startup() override {
        // A fixed start wins over the getter; with neither, the tween starts from T{}.
        start_ = hasFrom_ ? from_ : (getter_ ? getter_() : T{});
        // A relative end is an offset: start 3 and parameter 5 end at 8.
        end_ = relative ? Traits::Add(start_, endParam_) : endParam_;
        change_ = Traits::Sub(end_, start_);
        if (speedBased) {
            // For speed-based tweens duration holds units per second until here. A distance of 10
            // at speed 4 becomes 2.5 seconds; a speed of zero or less gives 0 instead of a
            // division by zero.
            float speed = duration;
            duration = speed > 0 ? Traits::Distance(start_, end_) / speed : 0.0f;
        }
    }
    void ApplyAt(int loopIndex, double time) override {
        float p = Progress(loopIndex, time);
        T v = Traits::Add(start_, Traits::Scale(change_, p));
        // Adds one full change per finished loop. With start 0 and change 10, half progress in
        // loop 2 gives 5 + 20 = 25.
        if (loopType == LoopType::Incremental && loopIndex > 0)
            v = Traits::Add(v, Traits::Scale(change_, static_cast<float>(loopIndex)));
        // Tweens that serve only as timers have no setter.
        if (setter_) setter_(v);
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endParam_;
    T from_{};
    bool hasFrom_ = false;
    T start_{}, end_{}, change_{};
};

}  // namespace engine
