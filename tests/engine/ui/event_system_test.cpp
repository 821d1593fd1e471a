#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_handlers.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/mask.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

struct Recorder : Behaviour,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    std::vector<std::string>* log;
    std::string id;
    Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void OnPointerDown(PointerEventData&) override { log->push_back(id + ".down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(id + ".up"); }
    void OnPointerClick(PointerEventData& e) override {
        log->push_back(id + ".click@" + std::to_string(static_cast<int>(e.position.x)));
    }
    void OnBeginDrag(PointerEventData&) override { log->push_back(id + ".begin"); }
    void OnDrag(PointerEventData& e) override {
        log->push_back(id + ".drag@" + std::to_string(static_cast<int>(e.position.x)));
    }
    void OnEndDrag(PointerEventData&) override { log->push_back(id + ".end"); }
};

class EventSystemTest : public uitest::UiFixture {
protected:
    Button* AddButton(const char* name, Vec2 pos, Vec2 size, int* clicks) {
        auto* go = AddImage(name, pos, size);
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    std::vector<std::string> log;
};

// Screen point of a canvas position (canvas centre = screen centre; scale 1 at 1080x1920).
Vec2 S(float x, float y) { return {540 + x, 960 + y}; }

}  // namespace

TEST_F(EventSystemTest, ClickReachesTopmostTargetOnly) {
    int under = 0, over = 0;
    AddButton("under", {0, 0}, {400, 400}, &under);
    Button* top = AddButton("over", {100, 0}, {200, 200}, &over);

    Tap(S(100, 0));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap(S(-150, 0));  // only the lower button is there
    EXPECT_EQ(under, 1);

    // A disabled graphic or an inactive object no longer takes the hit.
    top->gameObject()->SetActive(false);
    Tap(S(100, 0));
    EXPECT_EQ(under, 2);
    EXPECT_EQ(over, 1);
    top->gameObject()->SetActive(true);

    // The sibling order is the draw order: moving it first puts it under.
    top->transform().SetAsFirstSibling();
    Tap(S(100, 0));
    EXPECT_EQ(under, 3);
    EXPECT_EQ(over, 1);
}

TEST_F(EventSystemTest, CanvasGroupsAndRaycastTargets) {
    int under = 0, over = 0;
    AddButton("under", {0, 0}, {400, 400}, &under);
    Button* top = AddButton("over", {0, 0}, {200, 200}, &over);
    auto* group = top->gameObject()->AddComponent<CanvasGroup>();

    group->blocksRaycasts = false;  // passes through to the button below
    Tap(S(0, 0));
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 0);

    group->blocksRaycasts = true;
    group->interactable = false;  // still blocks, but does not click
    Tap(S(0, 0));
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 0);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(S(0, 0)));

    group->interactable = true;
    top->GetComponent<Image>()->raycastTarget = false;
    Tap(S(0, 0));
    EXPECT_EQ(under, 2);
    EXPECT_EQ(over, 0);

    EXPECT_FALSE(EventSystem::IsPointerOverUI(S(300, 300)));
    EXPECT_EQ(EventSystem::RaycastTop(S(0, 0))->name, "under");
}

TEST_F(EventSystemTest, MaskClipsHitsOfChildren) {
    auto* view = AddImage("view", {0, 0}, {200, 200});
    view->AddComponent<RectMask2D>();
    view->GetComponent<Image>()->raycastTarget = false;
    AddImage("inside", {0, 150}, {100, 200}, &view->transform());  // spans y 50..250 of the canvas
    EXPECT_EQ(EventSystem::RaycastTop(S(0, 80))->name, "inside");
    EXPECT_EQ(EventSystem::RaycastTop(S(0, 200)), nullptr);
}

TEST_F(EventSystemTest, DragEventsInOrderAndClickAfterDragOnSameObject) {
    auto* surface = AddImage("surface", {0, 0}, {1080, 1920});
    surface->AddComponent<Recorder>(&log, "s");

    Down(S(0, 0));
    Move(S(5, 0));   // under the threshold: no drag yet
    Move(S(20, 0));  // begins the drag, and drags
    Move(S(40, 0));
    Up(S(40, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"s.down", "s.begin", "s.drag@560", "s.drag@580", "s.up", "s.click@580",
                                             "s.end"}));

    // Several events fed between two frames are handled in arrival order.
    log.clear();
    Input::PointerDown(S(0, 0));
    Input::PointerMove(S(-30, 0));
    Input::PointerUp(S(-30, 0));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"s.down", "s.begin", "s.drag@510", "s.up", "s.click@510", "s.end"}));
}

TEST_F(EventSystemTest, DragHandlerAboveAPressedChildTakesOverThePress) {
    auto* list = AddImage("list", {0, 0}, {600, 600});
    list->AddComponent<Recorder>(&log, "list");  // takes drags (and presses on itself)
    auto* item = AddImage("item", {0, 0}, {200, 100}, &list->transform());
    int clicks = 0;
    auto* b = item->AddComponent<Button>();
    b->onClick.AddListener([&] { ++clicks; });

    Down(S(0, 0));
    EXPECT_TRUE(b->isPressed());
    Move(S(0, 50));
    EXPECT_FALSE(b->isPressed());  // released when the parent began dragging
    Up(S(0, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"list.begin", "list.drag@540", "list.end"}));

    log.clear();
    Tap(S(0, 0));  // a plain tap clicks the button and the list sees nothing
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, HandlersAreFoundOnParents) {
    auto* parent = AddImage("parent", {0, 0}, {400, 400});
    parent->AddComponent<Recorder>(&log, "p");
    auto* child = AddImage("child", {0, 0}, {100, 100}, &parent->transform());
    Tap(S(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"p.down", "p.up", "p.click@540"}));
    // A handler on the child itself takes precedence.
    log.clear();
    child->AddComponent<Recorder>(&log, "c");
    Tap(S(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"c.down", "c.up", "c.click@540"}));
}

// Runners feed scripted input in a begin-frame hook of their own and call
// Input::BeginFrame there; whichever hook runs first, each event reaches the UI once.
TEST_F(EventSystemTest, RunnerHooksBeforeOrAfterTheEventSystemDeliverEachEventOnce) {
    int clicks = 0;
    AddButton("b", {0, 0}, {200, 200}, &clicks);
    bool feed = false;
    auto runnerHook = [&](float, float) {
        if (feed) {
            Input::PointerDown(S(0, 0));
            Input::PointerUp(S(0, 0));
            feed = false;
        }
        Input::BeginFrame();
    };
    int late = rt.AddHook(Phase::BeginFrame, runnerHook);  // after the event system's hook
    feed = true;
    Frame();
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(clicks, 1);
    rt.RemoveHook(late);
}

TEST(EventSystemRunnerOrder, RunnerHookBeforeTheCanvasExists) {
    Input::Reset();
    Runtime rt;
    Screen::SetResolution(1080, 1920);
    bool feed = false;
    rt.AddHook(Phase::BeginFrame, [&](float, float) {
        if (feed) {
            Input::PointerDown({540, 960});
            Input::PointerUp({540, 960});
            feed = false;
        }
        Input::BeginFrame();
    });
    auto* canvas = CreateCanvas();
    int clicks = 0;
    auto* go = CreateUiObject("b", &canvas->transform(), {200, 200});
    go->AddComponent<Image>();
    go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    feed = true;
    rt.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(clicks, 1);
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(clicks, 1);
    Input::Reset();
}
