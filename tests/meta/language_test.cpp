// The sixteen interface languages, the chooser, and a choice kept across a restart.
#include <gtest/gtest.h>

#include "engine/resources/resources.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "src/meta/language_item.hpp"
#include "src/meta/language_manager.hpp"
#include "src/meta/language_panel.hpp"
#include "src/meta/ui_manager.hpp"
#include "tests/support/meta_app.hpp"

using engine::ui::Localization;
using metatest::MetaApp;

// Holds the language list to a fixed table, then works the chooser by clicks and taps in the
// running map scene. One number ties the parts together: a language's place in the list is its ID,
// the index of its row, the panel's selectedID and the record's CurrentLanguage, while
// Localization goes by the name. Picking a row moves selectedID and leaves the language alone; the
// confirm button passes the choice on to Localization and the record. The restart test runs two
// sessions on one data directory to see that choice come back.
TEST(LanguageManagerTest, TheSixteenLanguagesInTheChoosersOrder) {
    engine::Resources::SetRoots(AppBootstrap::AssetRoots({}));
    const char* const want[16][2] = {
        {"English", "English"},
        {"Hindi", "हिन्दी"},
        {"Tagalog", "Tagalog"},
        {"Urdu", "اردو"},
        {"Arabic", "العربية"},
        {"French", "Français"},
        {"Indonesian", "Bahasa Indonesia"},
        {"Nigerian", "Nigerian"},
        {"Swahili", "Kiswahili"},
        {"Bengali", "বাংলা"},
        {"Kurdish", "Kurdî"},
        {"Venezuelan", "Venezolano"},
        {"Tanzanian", "Kiswahili"},
        {"Chinese (Simplified)", "中文(简体)"},
        {"Vietnamese", "tiếng Việt"},
        {"Thai", "ภาษาไทย"},
    };
    LanguageManager& lm = LanguageManager::Instance();
    ASSERT_EQ(lm.GetLanguageCount(), 16);
    for (int i = 0; i < 16; ++i) {
        const auto& l = lm.GetLanguageInfo(i);
        EXPECT_EQ(l.ID, i);
        EXPECT_EQ(l.Name, want[i][0]);
        EXPECT_EQ(l.ShowName, want[i][1]);
        // Icon files count from 1 and IDs from 0, so Thai with ID 15 takes ui_Country_icon_16.
        EXPECT_EQ(l.ResourcePath, "sprite/UI/Setting/ui_Country_icon_" + std::to_string(i + 1));
        EXPECT_TRUE(Localization::HasLanguage(l.Name)) << l.Name << " has no term table";
    }
}

namespace {
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<MetaApp>(metatest::FreshDir("lang"));
        ASSERT_TRUE(app->WaitForRecord());
        app->Open("1.main");
    }
    // Expects the settings menu to be closed, since btn_setting toggles it: with the menu open the
    // first click would close it. The 40 frames after each click, two thirds of a second at 60 a
    // second, let the panel come in. Returns null when the chooser did not open, which callers
    // assert on.
    LanguagePanel* OpenChooser() {
        EXPECT_TRUE(app->Click("btn_setting"));
        app->Frames(40);
        EXPECT_TRUE(app->Click("setting_root/btn_language"));
        app->Frames(40);
        engine::GameObject* go = UIManager::Get(PanelKey::LanguagePanel);
        return go ? go->GetComponent<LanguagePanel>() : nullptr;
    }
    // The tests index these rows by language ID, so the rows under the panel's content have to
    // stand in ID order.
    static std::vector<LanguageItem*> Rows(LanguagePanel* p) {
        std::vector<LanguageItem*> rows;
        p->content->GetComponentsInChildren<LanguageItem>(rows);
        return rows;
    }
    std::unique_ptr<MetaApp> app;
};
}  // namespace

TEST_F(LanguageTest, TheCurrentLanguageIsReadFromTheLocalization) {
    Localization::SetLanguage("Thai");
    EXPECT_EQ(LanguageManager::Instance().GetCurruntLanguage(), 15);
    EXPECT_EQ(MetaApp::Record().CurrentLanguage, 15);
    Localization::SetLanguage("Klingon");  // not in the list: English
    LanguagePanel* p = OpenChooser();
    ASSERT_NE(p, nullptr);
    std::vector<LanguageItem*> rows = Rows(p);
    ASSERT_EQ(rows.size(), 16u);
    for (LanguageItem* r : rows) EXPECT_EQ(r->toggle->isOn(), r->ID == 0) << r->ID;
    // Swahili and Tanzanian show the same text, so the ID or the Name, not the label, tells rows 8
    // and 12 apart.
    EXPECT_EQ(rows[8]->country->text, "Kiswahili");
    EXPECT_EQ(rows[12]->country->text, "Kiswahili");
}

TEST_F(LanguageTest, ConfirmingSwitchesClosingDoesNot) {
    LanguagePanel* p = OpenChooser();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(app->Click("content/LanguageItem_Thai"));
    EXPECT_EQ(p->selectedID, 15);
    app->Tap(MetaApp::CentreOf(Rows(p)[5]->gameObject()));  // then French
    EXPECT_EQ(p->selectedID, 5);
    ASSERT_TRUE(app->Click("LanguagePanel/trans_root/btn_close"));
    app->Frames(30);
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::LanguagePanel));

    ASSERT_TRUE(app->Click("setting_root/btn_language"));  // the menu is still open
    app->Frames(40);
    // The first chooser was closed, so its pointer is given up and the panel now open is looked up
    // again.
    p = UIManager::Get(PanelKey::LanguagePanel)->GetComponent<LanguagePanel>();
    app->Tap(MetaApp::CentreOf(Rows(p)[12]->gameObject()));
    ASSERT_TRUE(app->Click("LanguagePanel/trans_root/btn_confirm"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Tanzanian");
    EXPECT_EQ(MetaApp::Record().CurrentLanguage, 12);
    app->Frames(30);
    EXPECT_EQ(MetaApp::TextOf("LevelName"), "Ngazi 1");  // the header retranslated
}

TEST(LanguageRestartTest, ALanguageChosenInTheSettingsIsKeptAfterARestart) {
    auto dir = metatest::FreshDir("lang_restart");
    // The app lives inside the lambda and is gone before the second session opens the same
    // directory. A failed ASSERT in there leaves only the lambda, so Launch's own result is
    // asserted out here as well.
    ASSERT_TRUE(metatest::Launch([&] {
        MetaApp app(dir);
        ASSERT_TRUE(app.WaitForRecord());
        app.Open("1.main");
        ASSERT_TRUE(app.Click("btn_setting"));
        app.Frames(40);
        ASSERT_TRUE(app.Click("setting_root/btn_language"));
        app.Frames(40);
        auto* p = UIManager::Get(PanelKey::LanguagePanel)->GetComponent<LanguagePanel>();
        std::vector<LanguageItem*> rows;
        p->content->GetComponentsInChildren<LanguageItem>(rows);
        app.Tap(MetaApp::CentreOf(rows[4]->gameObject()));  // العربية
        EXPECT_EQ(p->selectedID, 4);
        ASSERT_TRUE(app.Click("btn_confirm"));
        app.Frames(30);
        EXPECT_EQ(MetaApp::TextOf("LevelName"), "المستوى 1");
    }));
    ASSERT_TRUE(metatest::Launch([&] {
        MetaApp app(dir);
        ASSERT_TRUE(app.WaitForRecord());
        // Checked before the map is opened: loading the record is enough to bring the language
        // back.
        EXPECT_EQ(Localization::CurrentLanguage(), "Arabic");
        app.Open("1.main");
        EXPECT_EQ(MetaApp::TextOf("LevelName"), "المستوى 1");
        EXPECT_EQ(LanguageManager::Instance().GetCurruntLanguage(), 4);
    }));
}
