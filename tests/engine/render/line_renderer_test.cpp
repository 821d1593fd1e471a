#include <gtest/gtest.h>

#include "engine/render/line_renderer.hpp"
#include "tests/engine/render/render_fixture.hpp"

using namespace engine;
using render_test::Rgb;

class LineRendererTest : public render_test::RenderFixture {
protected:
    LineRenderer* MakeLine(std::vector<Vec3> pts, float width) {
        auto* lr = GameObject::Create("line")->AddComponent<LineRenderer>();
        lr->SetPositions(pts);
        lr->startWidth = lr->endWidth = width;
        return lr;
    }
};

TEST_F(LineRendererTest, BentLineCoversItsPathAndItsCornerWithoutGaps) {
    // An L: right 4 units then up 4 units, 0.4 units (20 px) wide, white.
    auto* lr = MakeLine({{-2, 0, 0}, {2, 0, 0}, {2, 4, 0}}, 0.4f);
    std::vector<DrawVertex> tris;
    lr->BuildWorldTriangles(tris);
    ASSERT_FALSE(tris.empty());
    EXPECT_EQ(tris.size() % 3, 0u);
    Render();
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    EXPECT_EQ(Pixel(270, 480), white);          // middle of the first leg
    EXPECT_EQ(Pixel(270, 480 - 8), white);      // within half the width
    EXPECT_EQ(Pixel(270, 480 - 14), black);     // beyond it
    EXPECT_EQ(Pixel(370, 480 - 100), white);    // middle of the second leg (world (2, 2))
    EXPECT_EQ(Pixel(370 + 6, 480 + 6), white);  // the outer corner is filled, 8.5 px from the joint
    EXPECT_EQ(Pixel(370 + 9, 480 + 9), black);  // but rounded, not mitred to a point (12.7 px out)
}

TEST_F(LineRendererTest, ColourGradientMaterialAndLocalSpace) {
    auto* lr = MakeLine({{-4, 0, 0}, {4, 0, 0}}, 0.4f);
    lr->startColor = {1, 0, 0, 1};
    lr->endColor = {0, 0, 1, 1};
    Render();
    Rgb left = Pixel(270 - 190, 480), right = Pixel(270 + 190, 480);
    EXPECT_GT(left.r, 230);
    EXPECT_LT(left.b, 25);
    EXPECT_GT(right.b, 230);
    EXPECT_LT(right.r, 25);

    lr->material.color = {0, 1, 1, 1};  // the laser's tint multiplies the gradient
    Render();
    EXPECT_LT(Pixel(270 - 190, 480).r, 5);

    lr->SetColor({1, 1, 1, 1});
    lr->material.color = Color::White();
    lr->useWorldSpace = false;
    lr->transform().SetPosition({0, 3, 0});
    Render();
    EXPECT_EQ(Pixel(270, 480), (Rgb{0, 0, 0}));
    EXPECT_EQ(Pixel(270, 480 - 150), (Rgb{255, 255, 255}));

    lr->SetPositionCount(1);  // a single point draws nothing, and does not fail
    Render();
    EXPECT_EQ(Pixel(270, 480 - 150), (Rgb{0, 0, 0}));
}
