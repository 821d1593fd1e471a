/*
 * Checks the easing function at chosen times against a table of reference values, then against
 * rules that need no table. Those rules are exact results at and beyond both ends, and the
 * symmetry that ties an In curve to its Out curve. A last test covers the optional arguments:
 * duration, overshoot, period and a caller's own curve. The tests share no state beyond the
 * constant table, so they can run in any order.
 */
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;
using engine::EvaluateEase;

namespace {

// One row of the table. The time is a fraction of the tween from 0 to 1, not seconds, and the
// expected value may lie outside 0 to 1, as the back and elastic rows show.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

// Reference values worked out by hand (polynomial, sine, circle, bounce) or
// with an independent script (back, elastic with overshoot 1.70158, period 0.3).
const EasePoint kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.0528837f},
    {Ease::OutElastic, 0.5f, 0.9783663f},
    {Ease::OutElastic, 0.25f, 0.7008444f},
    {Ease::InOutElastic, 0.25f, 0.0257967f},
    {Ease::InOutElastic, 0.75f, 1.0018578f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

}  // namespace

TEST(Ease, KnownPoints) {
    // The tolerance suits references rounded to seven decimals. The streamed text names the
    // failing row by enum number and time, since a loop gives no other clue.
    for (const auto& p : kPoints)
        EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 2e-6f)
            << "ease " << static_cast<int>(p.ease) << " t " << p.t;
}

TEST(Ease, ExactAtEndsAndMirroredPairs) {
    // Walks the enum by number, so a named ease placed outside Linear to InOutBounce would escape
    // this check.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << e;
        // Times outside 0 to 1 are clamped, even for curves that overshoot between the ends.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f) << e;
    }
    // Out curves are the In curves turned about the centre.
    const std::pair<Ease, Ease> pairs[] = {{Ease::InQuad, Ease::OutQuad},
                                           {Ease::InCubic, Ease::OutCubic},
                                           {Ease::InBack, Ease::OutBack},
                                           {Ease::InBounce, Ease::OutBounce},
                                           {Ease::InExpo, Ease::OutExpo}};
    // For OutQuad at 0.1 the mirrored value is 1 - 0.9 * 0.9 = 0.19.
    for (auto [in, out] : pairs)
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f})
            EXPECT_NEAR(EvaluateEase(out, t), 1.0f - EvaluateEase(in, 1.0f - t), 1e-5f) << static_cast<int>(in);
}

TEST(Ease, ParametersAndCustomCurve) {
    // Overshoot 0 turns the back curve into a plain cubic.
    engine::EaseParams noOvershoot{0.0f, 0.0f};
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 1.0f, noOvershoot), 0.125f, 1e-6f);
    // The elastic period is in seconds of the duration: 0.6 s of a 2 s tween is the default 0.3.
    engine::EaseParams period{engine::kDefaultOvershoot, 0.6f};
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 2.0f, period), EvaluateEase(Ease::OutElastic, 0.5f), 1e-6f);
    // Over a 1 s tween the same 0.6 s period is 0.6 of the curve instead of 0.3, so the wave has
    // another phase at half time.
    EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.5f, 1.0f, period), EvaluateEase(Ease::OutElastic, 0.5f));

    engine::EaseCurve square = [](float t) { return t * t; };
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Custom, square, 0.5f, 1.0f, {}), 0.25f);
    // Time 2 is clamped before the custom curve sees it; unclamped, the square would give 4.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Custom, square, 2.0f, 1.0f, {}), 1.0f);
}
