/*
 * Checks the arithmetic that links anchors, pivot, offsets, size and screen pixels. Tests set a
 * layout on objects under the fixture's canvas, change the screen, the parent or the transform,
 * and compare corners, sizes and converted points with values worked out by hand. Results in
 * pixels depend on the canvas scale, while anchored positions and sizes stay in canvas units.
 */
#include <cmath>

#include "engine/ui/ui_renderer.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

class RectTransformTest : public uitest::UiFixture {
protected:
    // Applies a new screen size the way a frame does.
    void Resize(int w, int h, float match) {
        // The resolution and the match value go in first, because the layout update works out the
        // scale from both.
        Screen::SetResolution(w, h);
        canvas->matchWidthOrHeight = match;
        UiRenderer::UpdateLayout();
    }
};

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

}  // namespace

TEST_F(RectTransformTest, CornerAnchoredChildFollowsScreenSizeAndScale) {
    auto* go = CreateUiObject("badge", &canvasGo->transform(), {100, 50});
    auto* rt = RectOf(go);
    // Anchors and pivot are all at the top right, so the anchored position is simply the gap
    // between the two corners.
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    rt->SetAnchoredPosition({-10, -20});

    // The reference size is 1080x1920. Match 0 takes the width ratio, 1 the height ratio, and 0.5
    // their geometric mean, here sqrt(1 * 1.21875), about 1.104.
    struct Case {
        int w, h;
        float match;
        float scale;
    } cases[] = {
        {1080, 1920, 0, 1.0f},
        {540, 960, 0, 0.5f},
        {1080, 2340, 0, 1.0f},               // taller phone, width decides
        {1080, 2340, 1, 2340.0f / 1920.0f},  // height decides
        {1080, 2340, 0.5f, std::sqrt(2340.0f / 1920.0f)},
    };
    for (const Case& c : cases) {
        Resize(c.w, c.h, c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        Vec2 corners[4];
        rt->GetWorldCorners(corners);
        // At 540x960 the scale is 0.5, so the top right lands at (535, 950) and the bottom left at
        // (485, 925).
        Vec2 topRight{c.w - 10 * c.scale, c.h - 20 * c.scale};
        ExpectNear(corners[2], topRight, "top-right corner");
        ExpectNear(corners[0], topRight - Vec2{100, 50} * c.scale, "bottom-left corner");
        ExpectNear(rt->anchoredPosition(), {-10, -20}, "anchored position kept");
    }
}

TEST_F(RectTransformTest, AnchorsPivotOffsetsAndRect) {
    auto* parent = CreateUiObject("panel", &canvasGo->transform(), {400, 300});
    auto* child = CreateUiObject("fill", &parent->transform());
    auto* rt = RectOf(child);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0, 0};
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // The parent is 400x300, so the size is 400 - 10 - 30 = 360 by 300 - 20 - 40 = 240. The size
    // delta is this minus the parent's size.
    ExpectNear(rt->size(), {360, 240}, "stretched size");
    ExpectNear(rt->sizeDelta, {-40, -60}, "size delta");
    ExpectNear(rt->offsetMin(), {10, 20}, "offset min");
    ExpectNear(rt->offsetMax(), {-30, -40}, "offset max");
    Rect r = rt->rect();
    EXPECT_FLOAT_EQ(r.x, 0);  // pivot at the lower left
    EXPECT_FLOAT_EQ(r.width, 360);
    // In the parent's space the child starts 10, 20 in from the parent's lower left.
    ExpectNear(child->transform().localPosition().xy(), {-200 + 10, -150 + 20}, "local position");

    // Moving the transform directly moves the anchored position too.
    child->transform().SetLocalPosition({0, 0, 0});
    // Positions count from the parent's lower left, (-200, -150) from its centre, so local zero
    // reads as (200, 150).
    ExpectNear(rt->anchoredPosition(), {200, 150}, "adopted position");

    // The parent grows: the stretched child grows with it, offsets kept.
    RectOf(parent)->sizeDelta = {600, 300};
    // The size delta of -40 stays, so the width becomes 600 - 40 = 560.
    ExpectNear(rt->size(), {560, 240}, "after parent resize");
}

TEST_F(RectTransformTest, ScreenPointToLocalAtNonReferenceScreen) {
    Resize(720, 1560, 1);  // scale 1560/1920
    float s = 1560.0f / 1920.0f;
    auto* go = CreateUiObject("box", &canvasGo->transform(), {200, 100}, {100, -50});
    auto* rt = RectOf(go);
    rt->pivot = {0, 1};
    // The object's own scale multiplies the canvas scale, so one local unit covers 2 * 0.8125 =
    // 1.625 pixels.
    go->transform().SetLocalScale({2, 2, 1});
    Vec2 local;
    // The pivot sits at centre + anchored position (scaled to pixels).
    Vec2 pivotScreen{360 + 100 * s, 780 - 50 * s};
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(rt, pivotScreen, local));
    ExpectNear(local, {0, 0}, "pivot");
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(rt, pivotScreen + Vec2{40, -20}, local));
    ExpectNear(local, Vec2{40, -20} / (2 * s), "offset point");
    EXPECT_TRUE(rt->ContainsScreenPoint(pivotScreen + Vec2{10, -10}));
    EXPECT_FALSE(rt->ContainsScreenPoint(pivotScreen + Vec2{-10, -10}));  // left of the pivot edge
    // With the pivot at the top left, the box reaches 400 * s pixels right and 200 * s down. This
    // point is just inside the far corner, and the next is just past the right edge.
    EXPECT_TRUE(rt->ContainsScreenPoint(pivotScreen + Vec2{399 * s, -199 * s}));
    EXPECT_FALSE(rt->ContainsScreenPoint(pivotScreen + Vec2{401 * s, -100 * s}));
}
