/*
 * Maps normalised time to eased progress with stateless, closed-form curves. EvaluateEase settles
 * the two ends itself and hands the times in between to Curve, whose switch picks the formula and
 * passes the elastic and bounce families on to helpers. The overload taking a function calls it
 * for Ease::Custom and otherwise defers to the plain one.
 */
#include "engine/tween/ease.hpp"

#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kHalfPi = 1.57079632679489661923f;

// Four parabolas of equal steepness: n is d squared, so the first reaches 1 at t = 1/d. The others
// are centred on 1.5/d, 2.25/d and 2.625/d, where they dip to 0.75, 0.9375 and 0.984375. For t =
// 0.5 the second applies: 0.5 - 0.5455 = -0.0455, giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude a (at least 1) and normalised period p; the phase shift puts the
// start of the oscillation at 0.
float ElasticShift(float a, float p) { return a <= 1.0f ? p / 4.0f : p / kTwoPi * std::asin(1.0f / a); }

// The envelope grows from 2^-10 to 1 while the sine swings. At t = 1 the sine term is -1/a thanks
// to the shift, so the result is exactly 1 in theory whatever the amplitude.
float InElastic(float t, float a, float p) {
    if (a < 1.0f) a = 1.0f;
    float s = ElasticShift(a, p);
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (a < 1.0f) a = 1.0f;
    float s = ElasticShift(a, p);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

// Time is stretched to [-1, 1), with a growing envelope below 0 and a decaying one above. Both
// halves give 0.5 at the middle, so they join without a jump.
float InOutElastic(float t, float a, float p) {
    if (a < 1.0f) a = 1.0f;
    float s = ElasticShift(a, p);
    t = t * 2.0f - 1.0f;
    if (t < 0) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.0f;
}

float Curve(Ease ease, float t, float duration, const EaseParams& ep) {
    const float o = ep.overshootOrAmplitude;
    // The curves work in normalised time, so a period in seconds is divided by the duration: 0.5 s
    // in a 2 s tween becomes 0.25. The check on duration also avoids dividing by zero.
    auto period = [&](float defaultFraction) {
        return ep.period > 0 && duration > 0 ? ep.period / duration : defaultFraction;
    };
    switch (ease) {
        case Ease::Unset:
        case Ease::Custom:
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kTwoPi * 0.5f * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            // The second half is remapped to [0, 1); t = 0.75 becomes 0.5 and yields 0.875.
            t = t * 2.0f - 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1.0f; return t * t * t + 1.0f;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.0f * t * t * t;
            // Here, and in the quart, quint and circ cases, the second half is remapped to [-1, 0)
            // instead, so the power term fades out towards the end. For t = 0.75 this gives -0.5
            // and a result of 0.9375.
            t = t * 2.0f - 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: t -= 1.0f; return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            if (t < 0.5f) return 8.0f * t * t * t * t;
            t = t * 2.0f - 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: t -= 1.0f; return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            t = t * 2.0f - 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        // Near t = 0 this is still about 0.001, not 0; the exact start comes from the end check in
        // EvaluateEase.
        case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (t * 2.0f - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t * 2.0f - 1.0f)));
        case Ease::InCirc: return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc: t -= 1.0f; return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            if (t < 0.5f) return -0.5f * (std::sqrt(1.0f - 4.0f * t * t) - 1.0f);
            t = t * 2.0f - 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InElastic: return InElastic(t, o, period(0.3f));
        case Ease::OutElastic: return OutElastic(t, o, period(0.3f));
        case Ease::InOutElastic: return InOutElastic(t, o, period(0.45f));
        // The bracket is negative until t = o / (o + 1), about 0.63 for the default overshoot,
        // which pulls the value below 0 first. At t = 0.5 it is about -0.088.
        case Ease::InBack: return t * t * ((o + 1.0f) * t - o);
        case Ease::OutBack: t -= 1.0f; return t * t * ((o + 1.0f) * t + o) + 1.0f;
        case Ease::InOutBack: {
            float s = o * 1.525f;
            t *= 2.0f;
            // Both branches give 0.5 where they meet, for any s, so changing the scale above
            // cannot break the join.
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only for a value that is not one of the enumerators.
    return t;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float duration, const EaseParams& params) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t, duration, params);
}

float EvaluateEase(Ease ease, const EaseCurve& curve, float t, float duration, const EaseParams& params) {
    // An empty function falls through to the plain overload, which treats Custom as linear.
    // Out-of-range times are clamped before the call, but the curve's own values at 0 and 1 are
    // kept, even if they are not 0 and 1.
    if (ease == Ease::Custom && curve) {
        if (t <= 0.0f) return curve(0.0f);
        if (t >= 1.0f) return curve(1.0f);
        return curve(t);
    }
    return EvaluateEase(ease, t, duration, params);
}

}  // namespace engine
