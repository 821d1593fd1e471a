// Moving the focus between controls without a pointer: the nearest control
// that way, the first in reading order to begin with, nothing hidden under a
// dialog, and a submit that presses a button or flips a toggle.
#include "engine/ui/button.hpp"
#include "engine/ui/navigation.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using engine::Vec2;
using engine::ui::Navigation;

namespace {

class NavigationTest : public uitest::UiFixture {
protected:
    void TearDown() override {
        Navigation::Clear();
        UiFixture::TearDown();
    }
    engine::ui::Button* AddButton(const char* name, Vec2 pos, engine::Transform* parent = nullptr) {
        engine::GameObject* go = AddImage(name, pos, {160, 100}, parent);
        auto* b = go->AddComponent<engine::ui::Button>();
        b->onClick.AddListener([this, name] { pressed.push_back(name); });
        return b;
    }
    static std::string NameOf(const engine::ui::Selectable* s) { return s ? s->gameObject()->name : "none"; }

    std::vector<std::string> pressed;
};

}  // namespace

TEST_F(NavigationTest, MovesToTheNearestControlThatWayAndSubmitsIt) {
    // A 2 x 2 grid, a toggle under it, and a button no one may press.
    AddButton("tl", {-200, 300});
    AddButton("tr", {200, 300});
    AddButton("bl", {-200, 0});
    AddButton("br", {220, -20});
    engine::GameObject* tog = AddImage("toggle", {0, -300}, {160, 100});
    auto* toggle = tog->AddComponent<engine::ui::Toggle>();
    AddButton("off", {0, -600})->SetInteractable(false);
    Frame();

    EXPECT_EQ(Navigation::Reachable().size(), 5u) << "the uninteractable button is not";
    EXPECT_EQ(NameOf(Navigation::focused()), "none");
    EXPECT_EQ(NameOf(Navigation::Move({0, -1})), "tl") << "the first in reading order";
    struct Step {
        Vec2 dir;
        const char* to;
    };
    for (Step s : {Step{{1, 0}, "tr"}, Step{{1, 0}, "tr"}, Step{{0, -1}, "br"}, Step{{-1, 0}, "bl"},
                   Step{{0, -1}, "toggle"}, Step{{0, -1}, "toggle"}, Step{{0, 1}, "bl"}}) {
        EXPECT_EQ(NameOf(Navigation::Move(s.dir)), s.to) << s.dir.x << "," << s.dir.y;
    }
    EXPECT_TRUE(Navigation::Submit());
    EXPECT_EQ(pressed, (std::vector<std::string>{"bl"}));
    Navigation::Move({0, -1});
    EXPECT_TRUE(Navigation::Submit());
    EXPECT_TRUE(toggle->isOn()) << "a toggle flips";

    // A focused control that goes away loses the focus.
    tog->SetActive(false);
    EXPECT_EQ(Navigation::focused(), nullptr);
    EXPECT_FALSE(Navigation::Submit());
}

TEST_F(NavigationTest, ADialogKeepsTheFocusToItsOwnControls) {
    AddButton("behind", {0, 0});
    AddButton("corner", {-400, -800});
    Frame();
    Navigation::Move({0, 1});
    EXPECT_EQ(NameOf(Navigation::focused()), "behind");
    // A dialog over the middle of the screen: a backdrop covering all, its two buttons on it.
    engine::GameObject* dialog = engine::ui::CreateCanvas("Dialog", 5);
    engine::GameObject* mask = AddImage("mask", {0, 0}, {1080, 1920}, &dialog->transform());
    AddButton("ok", {-150, 0}, &mask->transform());
    AddButton("cancel", {150, 0}, &mask->transform());
    Frame();
    EXPECT_EQ(Navigation::focused(), nullptr) << "covered: no longer reachable";
    EXPECT_EQ(Navigation::Reachable().size(), 2u);
    EXPECT_EQ(NameOf(Navigation::Move({1, 0})), "ok");
    EXPECT_EQ(NameOf(Navigation::Move({1, 0})), "cancel");
    EXPECT_EQ(NameOf(Navigation::Move({0, -1})), "cancel") << "nothing of the dialog below";
    Navigation::Submit();
    EXPECT_EQ(pressed, (std::vector<std::string>{"cancel"}));
}
