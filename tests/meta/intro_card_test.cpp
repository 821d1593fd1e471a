// The intro cards of new elements: the stage each card comes before, the
// card shown once before its stage and remembered in the preferences store,
// and every way of closing it.
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/storage/preferences.hpp"
#include "src/core/global_data.hpp"
#include "src/meta/change_scene_canvas2.hpp"
#include "src/meta/intro_card_panel.hpp"
#include "src/meta/intro_cards.hpp"
#include "src/meta/sure_panel.hpp"
#include "src/meta/ui_manager.hpp"
#include "tests/support/meta_app.hpp"

using metatest::MetaApp;
using E = ElementIntro;

namespace {
int32_t Id(int level, int sub) { return (level - 1) * GlobalData::kSubLevels + sub; }

std::string StageName(int32_t id) {
    return std::to_string((id - 1) / 15 + 1) + "-" + std::to_string((id - 1) % 15 + 1);
}

class IntroCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<MetaApp>(metatest::FreshDir("intro"));
        ASSERT_TRUE(app->WaitForRecord());
        MetaApp::Record().unlock_level = 9;
        MetaApp::Record().unlock_sublevel = 15;
        app->Open("1.main");
        ChangeSceneCanvas2::target_scene.clear();
    }
    // The start dialog of (level, sub) and its Play.
    void Play(int level, int sub) {
        UIManager::Show(PanelKey::SurePanel, SurePanelData{level, sub});
        app->Frames(30);  // popped in
        ASSERT_TRUE(app->Click("SurePanel/trans_root/btn_ok"));
    }
    bool CardOpen() const { return UIManager::IsOpen(PanelKey::IntroCardPanel); }
    size_t CardsShown() const { return app->Count({R"("op":"show","panel":"IntroCardPanel")"}); }
    std::unique_ptr<MetaApp> app;
};
}  // namespace

// Every stage of the shipped table, walked as a player meets them: the cards
// due before it on a fresh install.
TEST_F(IntroCardTest, EachCardIsDueBeforeTheStageThatIntroducesIt) {
    std::string due;
    for (int32_t id = 1; id <= GlobalData::MAXLEVEL() * GlobalData::kSubLevels; ++id)
        for (E::Element e : IntroCards::Due(id)) due += StageName(id) + " " + std::string(E::Name(e)) + "\n";
    EXPECT_EQ(due,
              "2-1 question_mark\n2-4 swinging_board\n3-1 stone\n3-3 gem\n4-1 bomb\n4-3 cage\n5-1 lightning\n"
              "5-3 coloured_cat\n6-1 glass_ball\n6-4 big_bomb\n7-1 evil_ball\n8-1 rainbow\n8-4 dart\n"
              "9-1 second_cat\n9-3 second_cage\n");
    IntroCards::enabled = false;
    EXPECT_TRUE(IntroCards::Due(Id(3, 1)).empty()) << "no cards while they are off";
    IntroCards::enabled = true;
}

TEST_F(IntroCardTest, ShownOnceBeforeItsStageAndNeverAgain) {
    Play(3, 1);
    ASSERT_TRUE(app->RunUntil([&] { return CardOpen(); }, 30));
    EXPECT_TRUE(ChangeSceneCanvas2::target_scene.empty()) << "the card comes before the stage loads";
    EXPECT_EQ(MetaApp::TextOf("IntroCardPanel/trans_root/title/txt_title"), "Stone");
    EXPECT_EQ(MetaApp::TextOf("IntroCardPanel/trans_root/txt_des"),
              "It has no colour: it only goes when it falls or is blown up.");
    // Written as it opened: a fresh read of the store finds it.
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt(IntroCards::PreferenceKey(E::Stone)), 1);
    app->Frames(30);
    ASSERT_TRUE(app->Click("IntroCardPanel/trans_root/btn_ok"));
    ASSERT_TRUE(app->RunUntil([] { return ChangeSceneCanvas2::target_scene == "2.level"; }, 60));
    EXPECT_FALSE(CardOpen());
    ASSERT_TRUE(app->RunUntil([&] { return app->rt().activeScene().name() == "2.level"; }));
    app->Frames(120);  // the transition screen gone

    // The same stage again, after the store is read afresh: straight in.
    app->Open("1.main");
    ChangeSceneCanvas2::target_scene.clear();
    engine::Preferences::Reload();
    Play(3, 1);
    EXPECT_TRUE(app->RunUntil([] { return ChangeSceneCanvas2::target_scene == "2.level"; }, 30));
    EXPECT_EQ(CardsShown(), 1u);
    // A stage that introduces nothing shows none either.
    EXPECT_TRUE(IntroCards::Due(Id(3, 2)).empty());
}

// A tap anywhere, the close button, Esc, Enter and A close it; the next card
// of the payload follows, and after the last the stage goes on.
TEST_F(IntroCardTest, ClosedByATapEscEnterOrA) {
    auto key = [this](int32_t k) {
        engine::Input::KeyDown(k);
        app->Frames();
        engine::Input::KeyUp(k);
        app->Frames();
    };
    auto pad = [this](int button) {
        engine::Input::ControllerButtonDown(button);
        app->Frames();
        engine::Input::ControllerButtonUp(button);
        app->Frames();
    };
    const struct {
        const char* way;
        std::function<void()> close;
    } ways[] = {
        {"a tap on the card", [&] { ASSERT_TRUE(app->Click("IntroCardPanel/trans_root")); }},
        {"a tap beside it",
         [&] {
             app->Tap({20, 480});
         }},
        {"Got it", [&] { ASSERT_TRUE(app->Click("IntroCardPanel/trans_root/btn_ok")); }},
        {"the close button", [&] { ASSERT_TRUE(app->Click("IntroCardPanel/trans_root/btn_close")); }},
        {"Esc", [&] { key(SDLK_ESCAPE); }},
        {"Enter", [&] { key(SDLK_RETURN); }},
        {"controller A", [&] { pad(SDL_CONTROLLER_BUTTON_A); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        int after = 0;
        IntroCardData card;
        card.element = E::Gem;
        card.next = {E::Bomb};
        card.then = [&after] { ++after; };
        UIManager::Show(PanelKey::IntroCardPanel, card);
        app->Frames(40);  // popped in
        ASSERT_TRUE(CardOpen());
        EXPECT_EQ(MetaApp::TextOf("IntroCardPanel/trans_root/title/txt_title"), "Gem");
        w.close();
        ASSERT_TRUE(
            app->RunUntil([] { return MetaApp::TextOf("IntroCardPanel/trans_root/title/txt_title") == "Bomb"; }, 60));
        EXPECT_EQ(after, 0);
        app->Frames(40);
        w.close();
        EXPECT_TRUE(app->RunUntil([&] { return after == 1; }, 60));
        EXPECT_FALSE(CardOpen());
        app->Frames(5);
        EXPECT_EQ(after, 1);
    }
}
