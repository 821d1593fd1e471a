// The d-pad on the meta screens: with the quit question open only its two
// buttons take the focus, the ring stands around the focused one, A presses
// it; the arrow keys and Enter do the same.
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>

#include "engine/ui/navigation.hpp"
#include "engine/ui/selectable.hpp"
#include "src/meta/panel_key.hpp"
#include "src/meta/sure_panel.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/play/game_play.hpp"
#include "tests/support/meta_app.hpp"

using metatest::MetaApp;

namespace {
class PadNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<MetaApp>(metatest::FreshDir("pad"));
        ASSERT_TRUE(app->WaitForRecord());
    }
    void Pad(int button) {
        engine::Input::ControllerButtonDown(button);
        app->Frames();
        engine::Input::ControllerButtonUp(button);
        app->Frames();
    }
    void Key(int32_t key) {
        engine::Input::KeyDown(key);
        app->Frames();
        engine::Input::KeyUp(key);
        app->Frames();
    }
    static std::string Focused() {
        engine::ui::Selectable* s = engine::ui::Navigation::focused();
        return s ? s->gameObject()->name : "none";
    }
    std::unique_ptr<MetaApp> app;
};
}  // namespace

TEST_F(PadNavigationTest, TheDpadMovesBetweenTheDialogsButtonsAndAPressesOne) {
    app->Open("1.main", 10);
    app->Back();  // the quit question
    app->Frames(30);
    ASSERT_TRUE(MetaApp::Find("TipPanel"));
    EXPECT_EQ(Focused(), "btn_ok") << "the dialog's default button";
    Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    const std::string first = Focused();
    ASSERT_TRUE(first == "btn_ok" || first == "btn_close") << first;
    engine::GameObject* ring = MetaApp::Find("focus_ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->transform().parent()->gameObject()->name, first) << "the ring stands around the focus";
    // Across to the other one and back: nothing else of the map is reachable under the dialog.
    Pad(first == "btn_ok" ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    const std::string second = Focused();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second == "btn_ok" || second == "btn_close") << second;
    for (engine::ui::Selectable* s : engine::ui::Navigation::Reachable())
        EXPECT_TRUE(s->gameObject()->name == "btn_ok" || s->gameObject()->name == "btn_close") << s->gameObject()->name;
    if (Focused() != "btn_close") Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_EQ(Focused(), "btn_close");
    Pad(SDL_CONTROLLER_BUTTON_A);
    app->Frames(30);
    EXPECT_FALSE(MetaApp::Find("TipPanel")) << "closed by A";
    EXPECT_FALSE(app->rt().quitRequested());

    // The keys: Back (Esc), an arrow to the dialog's buttons, Enter on OK quits.
    app->Back();
    app->Frames(30);
    Key(SDLK_RIGHT);
    if (Focused() != "btn_ok") Key(SDLK_LEFT);
    ASSERT_EQ(Focused(), "btn_ok");
    Key(SDLK_RETURN);
    app->Frames(30);
    EXPECT_TRUE(app->rt().quitRequested());
}

// A dialog opens with its default button focused: Enter runs its main action
// at once, without an arrow first. The language chooser's OK, the start
// dialog's Play, the aiming hint's Got it, the leave dialog's Leave and the
// quit question's OK.
TEST_F(PadNavigationTest, EnterPressesTheDefaultButtonOfADialogJustOpened) {
    app->Open("1.main", 10);
    UIManager::Show(PanelKey::LanguagePanel);
    app->Frames(30);
    ASSERT_TRUE(UIManager::IsOpen(PanelKey::LanguagePanel));
    EXPECT_EQ(Focused(), "btn_confirm");
    Key(SDLK_RETURN);
    app->Frames(30);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::LanguagePanel)) << "confirmed by Enter";

    UIManager::Show(PanelKey::SurePanel, SurePanelData{1, 1});
    app->Frames(30);
    ASSERT_TRUE(UIManager::IsOpen(PanelKey::SurePanel));
    Key(SDLK_RETURN);
    ASSERT_TRUE(app->RunUntil([] { return GamePlay::Instance != nullptr; })) << "Play started the stage";
    app->Frames(30);
    ASSERT_TRUE(app->RunUntil([] { return !UIManager::IsOpen(PanelKey::GameTargetPanel); })) << "the goal shown";
    app->Frames(30);

    ASSERT_TRUE(app->RunUntil([] { return MetaApp::Find("XSYD_1_Panel") != nullptr; })) << "the aiming hint";
    app->Frames(30);
    EXPECT_EQ(Focused(), "btn_ok");
    Key(SDLK_RETURN);
    ASSERT_TRUE(app->RunUntil([] { return MetaApp::Find("XSYD_1_Panel") == nullptr; })) << "Got it";
    app->Frames(10);

    app->Back();  // the leave dialog
    app->Frames(30);
    ASSERT_TRUE(UIManager::IsOpen(PanelKey::ExitPanel));
    EXPECT_EQ(Focused(), "btn_ok");
    Key(SDLK_RETURN);
    ASSERT_TRUE(app->RunUntil([] {
        return MetaApp::Find("MapPanel") && !MetaApp::Find("PaddingCanvas") && !MetaApp::Find("PaddingCanvas2");
    })) << "left for the map";
    app->CloseAdvert();  // the interstitial shown on leaving, when one is
    app->Frames(30);

    app->Back();  // the quit question
    app->Frames(30);
    ASSERT_TRUE(MetaApp::Find("TipPanel"));
    Key(SDLK_RETURN);
    app->Frames(30);
    EXPECT_TRUE(app->rt().quitRequested());
}
