/*
 * Drives toggles, sliders and the event list they report through, by direct calls and by simulated
 * pointer input. The fixture tests build controls under a canvas, attach listeners that append to
 * local vectors, and compare those logs with exact sequences, so a repeated or missing
 * notification fails as surely as a wrong value. The last test uses the event type alone and
 * changes its listeners from inside a call.
 */
#include <string>
#include <vector>

#include "engine/ui/slider.hpp"
#include "engine/ui/ui_event.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;
using namespace engine::ui;

namespace {
class ControlsTest : public uitest::UiFixture {};
// Turns an offset from the canvas centre into a screen point on a 1080x1920 screen, y upwards:
// S(0, -200) is (540, 760).
Vec2 S(float x, float y) { return {540 + x, 960 + y}; }
}  // namespace

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
    auto* groupGo = CreateUiObject("group", &canvasGo->transform(), {600, 600});
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::vector<bool>> reports(3);
    for (int i = 0; i < 3; ++i) {
        // Rows sit at y 200, 0 and -200 and are 150 high, so gaps of 50 keep a tap from meeting
        // two of them.
        auto* row = AddImage("row", {0, 200.0f - 200.0f * i}, {600, 150}, &groupGo->transform());
        auto* t = row->AddComponent<Toggle>();
        auto* mark = AddImage("mark", {0, 0}, {50, 50}, &row->transform());
        t->graphic = mark->GetComponent<Image>();
        // The starting state is set before the listener is added, so each report log begins empty
        // and holds only what the taps cause.
        t->SetIsOnWithoutNotify(i == 1);
        t->SetGroup(group);
        t->onValueChanged.AddListener([&reports, i](bool on) { reports[i].push_back(on); });
        toggles.push_back(t);
    }
    Frame();
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});

    Tap(S(0, -200));  // third row
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(reports[1], std::vector<bool>{false});
    EXPECT_EQ(reports[2], std::vector<bool>{true});
    // The mark shows the state through its alpha, compared exactly right after the tap, so it has
    // to change without a fade.
    EXPECT_EQ(toggles[1]->graphic->tint.a, 0.0f);
    EXPECT_EQ(toggles[2]->graphic->tint.a, 1.0f);

    Tap(S(0, -200));  // tapping the one that is on keeps it on
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(reports[2], std::vector<bool>{true});

    group->allowSwitchOff = true;
    Tap(S(0, -200));
    EXPECT_FALSE(group->AnyTogglesOn());

    // Even with switching off allowed, two toggles can't be on together: turning on the second
    // turns the first off.
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});
}

TEST_F(ControlsTest, SliderValueFillAndPointer) {
    auto* go = AddImage("slider", {0, 0}, {400, 40});
    auto* slider = go->AddComponent<Slider>();
    auto* area = CreateUiObject("fill area", &go->transform());
    RectOf(area)->Stretch();
    // With a size of zero, the fill gets its width from its anchors alone: half of the 400 wide
    // area gives 200.
    auto* fill = AddImage("fill", {0, 0}, {0, 0}, &area->transform());
    slider->fillRect = RectOf(fill);
    slider->minValue = 10;
    slider->maxValue = 20;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    slider->SetValue(15);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(RectOf(fill)->anchorMax.x, 0.5f);
    EXPECT_FLOAT_EQ(RectOf(fill)->size().x, 200);
    slider->SetValue(99);  // clamped
    EXPECT_FLOAT_EQ(slider->value(), 20);
    slider->SetValueWithoutNotify(12);
    // The clamped 99 is reported as 20, and the silent 12 is missing.
    EXPECT_EQ(values, (std::vector<float>{15, 20}));

    // Pressing at a quarter of the width, then dragging (no threshold for sliders).
    Down(S(-100, 0));
    // The track runs from -200 to 200, so x = -100 is 100/400 = 0.25 of it: 10 + 0.25 * 10 = 12.5.
    // At x = 100 it is 0.75, hence 17.5.
    EXPECT_NEAR(slider->value(), 12.5f, 1e-4f);
    Move(S(100, 0));
    EXPECT_NEAR(slider->value(), 17.5f, 1e-4f);
    Up(S(100, 0));
    slider->wholeNumbers = true;
    slider->SetValue(13.6f);
    EXPECT_FLOAT_EQ(slider->value(), 14);

    slider->interactable = false;
    Tap(S(-200, 0));
    // A slider that took this tap at its left end would have dropped to 10.
    EXPECT_FLOAT_EQ(slider->value(), 14);
}

TEST(UiEventTest, ListenersChangedWhileItRuns) {
    engine::ui::UiEvent<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference: the id is known only
    // once the second listener has been added.
    int second = 0;
    int first = ev.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.RemoveListener(second);                                                      // takes effect at once
        ev.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });  // from the next call on
    });
    second = ev.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    // The first listener and the one it added; the second is gone.
    EXPECT_EQ(ev.listenerCount(), 2u);
    // Left in place, it would log again and add one more listener during the next call.
    ev.RemoveListener(first);
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"added 2"}));
    // A listener that removes every listener, itself included, ends the call.
    engine::ui::UiEvent<> clear;
    int ran = 0;
    clear.AddListener([&] {
        ++ran;
        clear.RemoveAllListeners();
    });
    clear.AddListener([&] { ++ran; });
    clear.Invoke();
    clear.Invoke();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(clear.listenerCount(), 0u);
}
