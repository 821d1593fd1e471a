// The colour-vision model and the symbol outline measure the check relies on.
#include "tools/colour_vision/vision_model.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace hexpop::vision;

TEST(ColourVision, GreysStayAndEachDeficiencyMergesItsConfusionPair) {
    for (Deficiency d : kDeficiencies)
        for (uint8_t v : {uint8_t{0}, uint8_t{128}, uint8_t{255}}) {
            const Rgb8 s = Simulate({v, v, v}, d);
            EXPECT_LE(std::abs(s.r - v) + std::abs(s.g - v) + std::abs(s.b - v), 3) << NameOf(d) << " grey " << int{v};
        }
    // Red and green for the red-green deficiencies, blue and green for tritanopia:
    // far apart in normal vision, less than half as far in the simulation.
    struct Case {
        Deficiency d;
        Rgb8 a, b;
    };
    const Case cases[] = {{Deficiency::Protanopia, {220, 40, 30}, {60, 170, 40}},
                          {Deficiency::Deuteranopia, {220, 40, 30}, {60, 170, 40}},
                          {Deficiency::Tritanopia, {30, 90, 220}, {40, 200, 160}}};
    for (const Case& c : cases)
        EXPECT_LT(DeltaE(Simulate(c.a, c.d), Simulate(c.b, c.d)), DeltaE(c.a, c.b) / 2) << NameOf(c.d);
    EXPECT_NEAR(DeltaE({255, 255, 255}, {0, 0, 0}), 100.0, 0.01);
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 0.01);
}

// A 64 x 64 mask of the points `inside` takes (centre 32, 32).
template <class F>
Mask Draw(F inside) {
    Mask m{64, 64, std::vector<float>(64 * 64)};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            m.a[static_cast<size_t>(y) * 64 + x] = inside(x + 0.5 - 32, y + 0.5 - 32) ? 1.0f : 0.0f;
    return m;
}

TEST(ColourVision, OutlinesDifferByShapeAndTurnNotBySize) {
    const Mask circle = Draw([](double x, double y) { return x * x + y * y < 20 * 20; });
    const Mask smallCircle = Draw([](double x, double y) { return x * x + y * y < 12 * 12; });
    const Mask square = Draw([](double x, double y) { return std::abs(x) < 17 && std::abs(y) < 17; });
    const Mask diamond = Draw([](double x, double y) { return std::abs(x) + std::abs(y) < 24; });
    EXPECT_LT(OutlineDistance(circle, smallCircle), 0.03);
    EXPECT_GT(OutlineDistance(circle, square), 0.08);
    EXPECT_GT(OutlineDistance(square, diamond), 1.5 * OutlineDistance(circle, square))
        << "a turned square is another symbol";
    EXPECT_GT(Overlap(circle, square), 0.8) << "overlap alone would call these two the same";
    EXPECT_NEAR(Overlap(Shrink(square, 16), Shrink(square, 16)), 1.0, 1e-9);
}
}  // namespace
