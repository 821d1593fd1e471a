#pragma once
// Easing curves: map the normalised time t in [0, 1] of a tween to its
// progress (0 at t = 0, 1 at t = 1 exactly; back and elastic curves leave
// [0, 1] in between).
#include <functional>

namespace engine {

enum class Ease {
    Unset,  // use Tweens::defaultEase
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,  // the curve given with SetEase(EaseCurve)
};

// A custom curve: progress for a normalised time in [0, 1].
using EaseCurve = std::function<float(float t)>;

inline constexpr float kDefaultOvershoot = 1.70158f;

struct EaseParams {
    // Back: the overshoot. Elastic: the amplitude (values below 1 act as 1).
    float overshootOrAmplitude = kDefaultOvershoot;
    // Elastic: the period in seconds of the tween's duration; 0 picks 0.3 of
    // the duration (0.45 for InOutElastic).
    float period = 0.0f;
};

// Progress of `ease` at normalised time t. `duration` (seconds) only scales the
// elastic period. Linear for Unset and for Custom (custom curves are applied by
// the caller, see EvaluateEase below).
float EvaluateEase(Ease ease, float t, float duration = 1.0f, const EaseParams& params = {});
// Same, with a custom curve used when ease is Custom.
float EvaluateEase(Ease ease, const EaseCurve& curve, float t, float duration, const EaseParams& params);

}  // namespace engine
