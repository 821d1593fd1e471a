/*
 * Drives a scroll view with a simulated pointer and checks where its content ends up. The content
 * hangs from the view's bottom edge, so its anchored y runs from 0, with the bottom end showing,
 * to -800, with the top end showing. The normalized position runs from 0 to 1 over the same range.
 * The fixture's listener collects the y of each reported value, so a test can compare the report
 * with the content's real place.
 */
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// Turns an offset from the view's centre into a screen point, so S(0, 150) is (540, 1110).
Vec2 S(float x, float y) { return {540 + x, 960 + y}; }

// A 400x400 view over 400x1200 content anchored at the view's bottom.
class ScrollRectTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        view = AddImage("view", {0, 0}, {400, 400});
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        content = CreateUiObject("content", &view->transform(), {400, 1200});
        auto* rt = RectOf(content);
        // The anchors span the view's width, so a size delta of 0 in x means the full 400. They
        // meet in y, so there the size delta is the height itself.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0};
        rt->pivot = {0.5f, 0};
        rt->sizeDelta = {0, 1200};
        rt->SetAnchoredPosition({0, 0});
        scroll->content = rt;
        scroll->onValueChanged.AddListener([this](Vec2 v) { values.push_back(v.y); });
    }
    float ContentY() { return RectOf(content)->anchoredPosition().y; }
    void Drag(float fromY, float toY, int steps) {
        Down(S(0, fromY));
        // Counting starts at 1 because the press already happened at fromY. The last step lands
        // exactly on toY, so the release adds no movement.
        for (int i = 1; i <= steps; ++i) Move(S(0, fromY + (toY - fromY) * i / steps));
        Up(S(0, toY));
    }

    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> values;
};

}  // namespace

TEST_F(ScrollRectTest, NormalizedPositionMapsContentRange) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    scroll->SetVerticalNormalizedPosition(1);
    // The range is the view's height less the content's, 400 - 1200 = -800, and a quarter of it is
    // -200.
    EXPECT_FLOAT_EQ(ContentY(), -800);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(ContentY(), -200);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    Frame();
    Frame();
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 0.25f);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdgesAndReportsValue) {
    scroll->movementType = MovementType::Clamped;
    // Without inertia the content's place after the release comes from the drag alone.
    scroll->inertia = false;
    Frame();
    Drag(150, -150, 6);  // pull the content down 300 past the threshold: it scrolls up the map
    // The drag starts at the first step past the threshold (y 100), so the content moves 250.
    EXPECT_NEAR(ContentY(), -250, 1e-3f);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), 250 / 800.0f, 1e-4f);

    Drag(-150, 150, 6);
    // The first drag already brings back the 250 moved above, so this second one has to be stopped
    // by the edge.
    Drag(-150, 150, 6);  // far past the bottom end
    EXPECT_FLOAT_EQ(ContentY(), 0);
    Frame();
    EXPECT_FLOAT_EQ(values.back(), 0);
}

TEST_F(ScrollRectTest, ElasticOverscrollSpringsBack) {
    scroll->movementType = MovementType::Elastic;
    scroll->inertia = false;
    Frame();
    Down(S(0, -100));
    Move(S(0, 0));
    Move(S(0, 200));  // pull up past the bottom end by 290
    float pulled = ContentY();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 290) << "resistance past the edge";
    Up(S(0, 200));
    // The return to the edge gets 120 frames, and up to half a unit may remain.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(ContentY(), 0, 0.5f);
    EXPECT_NEAR(values.back(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndPressStopsIt) {
    scroll->movementType = MovementType::Clamped;
    Frame();
    // The drag covers at most 200 of the 800 range, so the content still has room to coast after
    // the release.
    Drag(100, -100, 4);
    float atRelease = ContentY();
    Frame();
    Frame();
    EXPECT_LT(ContentY(), atRelease - 1) << "keeps moving after the release";
    Down(S(0, 0));
    float held = ContentY();
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), held);
    Up(S(0, 0));
}

TEST_F(ScrollRectTest, PressesInsideTheViewAreReportedButtonsIncluded) {
    int presses = 0, clicks = 0;
    scroll->onPointerDown.AddListener([&](PointerEventData&) { ++presses; });
    auto* item = AddImage("item", {0, 100}, {200, 100}, &content->transform());
    // The anchors move to the content's bottom centre, so the position given at creation no longer
    // counts and is set again below.
    RectOf(item)->anchorMin = RectOf(item)->anchorMax = {0.5f, 0};
    RectOf(item)->SetAnchoredPosition({0, 200});  // 200 above the content bottom: view y 0
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The item covers view y -50 to 50, so this tap hits the button and also counts as a press on
    // the view. The next one, at 150, misses the item and adds only a press.
    Tap(S(0, 0));
    Tap(S(0, 150));
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(clicks, 1);
}
