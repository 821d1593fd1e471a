// The click line of input scripts: it waits for its button to be reachable,
// then taps it; one never served is reported with its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/headless_runner.hpp"
#include "engine/platform/input_script.hpp"
#include "engine/platform/script_actions.hpp"
#include "engine/platform/script_click.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"

using namespace engine;

namespace {

// Sets up a canvas on a 540x960 screen with the click action registered, then plays scripts
// through a HeadlessRunner and counts the clicks that arrive at the buttons. Registration comes
// before a test parses its script, because the parser accepts only steps it knows. The action
// table and the log echo outlive the fixture, so TearDown undoes both. Each button reports through
// a counter owned by the test body.
struct ClickFixture : ::testing::Test {
    void SetUp() override {
        Log::SetEcho(false);
        Input::Reset();
        Screen::SetResolution(540, 960);
        ScriptClick::Register();
        canvas = ui::CreateCanvas("Canvas");
    }
    void TearDown() override {
        ScriptActions::Unregister("click");
        Log::SetEcho(true);
    }
    ui::Button* AddButton(const std::string& name, Transform* parent, Vec2 pos, int* clicks) {
        GameObject* go = ui::CreateUiObject(name, parent, {200, 100}, pos);
        go->AddComponent<ui::Image>();
        auto* b = go->AddComponent<ui::Button>();
        // The pointer is kept by the listener, so the counter must live as long as clicks can
        // arrive.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    Runtime rt;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(ClickFixture, WaitsUntilTheButtonIsUncoveredThenTapsItsCentre) {
    int backClicks = 0, otherClicks = 0;
    GameObject* panel = ui::CreateUiObject("SuccessPanel", &canvas->transform(), {1080, 1920});
    AddButton("btn_back", &panel->transform(), {0, -300}, &backClicks);
    // Shares its name with the wanted button but sits outside the panel and cannot be pressed, so
    // a lookup that ignored either the path or the state could pick the wrong one.
    AddButton("btn_back", &canvas->transform(), {0, 600}, &otherClicks)->interactable = false;
    // A full-screen cover above the panel.
    GameObject* cover = ui::CreateUiObject("cover", &canvas->transform(), {1080, 1920});
    cover->AddComponent<ui::Image>();

    HeadlessOptions o;
    o.frames = 40;
    // Nothing is drawn; finding and tapping the button does not depend on a rendered picture.
    o.render = false;
    // The quit step has no frame of its own and waits for the click to finish, so the frame count
    // tells when the tap was over.
    o.input = InputScript::Parse("{\"click\": \"SuccessPanel/btn_back\"}\n{\"quit\": true}\n");
    ASSERT_TRUE(o.input);
    struct Uncover : Behaviour {
        Ref<GameObject> target;
        void Update() override {
            // Update of frame 10 comes after the script has looked for its button in that frame,
            // so the button is first found at frame 11.
            if (Time::frameCount() == 10 && target) target->SetActive(false);
        }
    };
    GameObject::Create("uncover")->AddComponent<Uncover>()->target = cover;
    HeadlessRunner runner(rt, o);
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(otherClicks, 0) << "a button that is not interactable is never the target";
    EXPECT_EQ(runner.framesRun(), 14) << "seen at 11 (first frame without the cover), pressed at 12, released at 13, "
                                         "quit at 14";
}

TEST_F(ClickFixture, AClickNeverServedIsReportedWithItsLine) {
    int clicks = 0;
    GameObject* off = ui::CreateUiObject("far", &canvas->transform(), {1080, 1920});
    // A button 200 wide at x 2000 lies past the panel's width of 1080.
    AddButton("btn_ok", &off->transform(), {2000, 0}, &clicks);  // off screen
    std::vector<std::string> errors;
    int token = Log::AddListener([&](std::string_view text, std::string_view, LogType type) {
        if (type == LogType::Error) errors.emplace_back(text);
    });
    HeadlessOptions o;
    // Far less than the serve timeout, so it is the end of the run that reports the waiting line.
    o.frames = 20;
    o.render = false;
    o.input = InputScript::Parse("# waits for a button\n{\"click\": \"btn_ok\"}\n");
    HeadlessRunner runner(rt, o);
    // An unserved step is logged as an error but does not fail the run.
    EXPECT_EQ(runner.Run(), 0);
    // The listener refers to locals of this test, so it goes before they do.
    Log::RemoveListener(token);
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "input script line 2: \"click\" was not served by frame 20");
}
