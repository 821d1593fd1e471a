// The dialogs around the game: leaving costs a heart, the heart refill, the
// rating dialog, the settings switches and the map header's heart button.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "src/core/global_data.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/setting_component.hpp"
#include "src/meta/add_heart_panel.hpp"
#include "src/meta/change_scene_canvas2.hpp"
#include "src/meta/exit_panel.hpp"
#include "src/meta/main_panel.hpp"
#include "src/meta/rate_panel.hpp"
#include "src/meta/setting_panel.hpp"
#include "src/meta/sure_panel.hpp"
#include "src/meta/ui_manager.hpp"
#include "tests/support/meta_app.hpp"

using metatest::MetaApp;

namespace {
// Plays the dialogs inside the headless app and checks outcomes in up to three places: the record
// in memory, the settings file read back by OnDisk, and the lines the program logs, which Count
// and Lines search by substring. A test fixes the hearts or switches it needs, opens a scene,
// brings up a panel by click or through OpenPanel, and runs frames, 60 to the second, until the
// animation is where it wants it. Values a panel reads as it opens have to be in the record before
// that.
class MetaPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = metatest::FreshDir("panels");
        app = std::make_unique<MetaApp>(dir);
        ASSERT_TRUE(app->WaitForRecord());
        MetaApp::Record().unlock_level = 2;
        MetaApp::Record().unlock_sublevel = 4;
    }
    // Hearts held, the regeneration period just begun (so the heart clock adds none).
    static void SetHearts(int n) {
        MetaApp::Record().heart_num = n;
        MetaApp::Record().last_heart_time = Tools::GetTimeSnamp();
    }
    // T has to be a component on the panel's own object. The 30 frames, half a second, let the
    // panel come in; the result is null if there is no panel by then, so callers assert on it.
    template <typename T>
    T* OpenPanel(PanelKey key, std::any payload = {}) {
        UIManager::Show(key, std::move(payload));
        app->Frames(30);
        engine::GameObject* go = UIManager::Get(key);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The record as its file holds it now (what a killed process leaves).
    PlayerData OnDisk() const {
        // The store keeps the record as a string of JSON inside JSON, hence two parses. A missing
        // file or key throws, which fails the test instead of passing a default record off as
        // saved.
        std::ifstream in(dir / SettingComponent::kFileName);
        const nlohmann::json store = nlohmann::json::parse(in);
        return PlayerData::FromJson(store.at("user_data").get<std::string>()).value();
    }
    std::filesystem::path dir;
    std::unique_ptr<MetaApp> app;
};
}  // namespace

TEST_F(MetaPanelsTest, TheExitDialogPreviewsTheLostHeartAndConfirmingSpendsIt) {
    app->Open("1.main");
    // Three hearts try the cancel button, five the confirm button. Five comes last because
    // confirming leaves the scene.
    for (int hearts : {3, 5}) {
        SetHearts(hearts);
        // std::any keeps the exact type it is given, so the scene name is wrapped as a
        // std::string; a bare literal would arrive as const char*.
        auto* p = OpenPanel<ExitPanel>(PanelKey::ExitPanel, std::string("1.main"));
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(p->img_stars[static_cast<size_t>(i)]->sprite(), i < hearts ? p->fall_heart : p->empty_heart) << i;
        app->Frames(60);  // 1.5 s in: the last held heart has emptied under "-1"
        EXPECT_EQ(p->img_stars[static_cast<size_t>(hearts - 1)]->sprite(), p->empty_heart);
        EXPECT_TRUE(p->txt_1->gameObject()->activeSelf());
        if (hearts == 3) {
            ASSERT_TRUE(app->Click("ExitPanel/trans_root/btn_close"));  // cancel gives it back
            EXPECT_EQ(p->img_stars[2]->sprite(), p->fall_heart);
            app->Frames(30);
            EXPECT_FALSE(UIManager::IsOpen(PanelKey::ExitPanel));
            EXPECT_EQ(MetaApp::Record().heart_num, 3);
            continue;
        }
        // SetHearts has already stamped the record, so the time is read afresh: spending from a
        // full store has to write a new start.
        int64_t now = Tools::GetTimeSnamp();
        ASSERT_TRUE(app->Click("ExitPanel/trans_root/btn_ok"));
        EXPECT_EQ(MetaApp::Record().heart_num, 4);
        EXPECT_EQ(MetaApp::Record().last_heart_time, now);  // from a full store the clock starts
        // The button goes dead after one press, so a second tap cannot spend another heart while
        // the scene is leaving.
        EXPECT_FALSE(p->btn_ok->IsInteractable());
        // The advert request is logged as JSON inside a JSON string, so the text searched for
        // carries the backslashes.
        EXPECT_EQ(app->Count({"ShowConfigAd", R"(\"mType\":3)"}), 1u);  // the exit interstitial, not awaited
        EXPECT_EQ(ChangeSceneCanvas2::target_scene, "1.main");
        EXPECT_EQ(app->Count({"game_exit_confirm"}), 0u);  // no level running
        EXPECT_GE(app->Count({"\"save\""}), 1u);
    }
}

TEST_F(MetaPanelsTest, WithNoHeartLeftTheExitDialogHasNothingToTake) {
    app->Open("1.main");
    SetHearts(0);
    auto* p = OpenPanel<ExitPanel>(PanelKey::ExitPanel, std::string("1.main"));
    ASSERT_NE(p, nullptr);
    // Two seconds in all with the frames of OpenPanel, past the 1.5 s at which a held heart would
    // have been shown empty.
    app->Frames(90);
    for (auto& img : p->img_stars) EXPECT_EQ(img->sprite(), p->empty_heart);
    EXPECT_FALSE(p->txt_1->gameObject()->activeSelf());
    ASSERT_TRUE(app->Click("ExitPanel/trans_root/btn_ok"));
    // Leaving still works on an empty store, and the count stops at 0 rather than going to -1.
    EXPECT_EQ(MetaApp::Record().heart_num, 0);
    EXPECT_EQ(ChangeSceneCanvas2::target_scene, "1.main");
}

TEST_F(MetaPanelsTest, RefillOnTheMapFliesTheMissingHeartsHome) {
    app->Open("1.main");
    SetHearts(2);
    // Kept to show that a refill by advert leaves the heart clock as it was.
    int64_t last = MetaApp::Record().last_heart_time;
    app->Frames();
    ASSERT_TRUE(app->Click("Canvas/MainPanel/root/header/cat/brn_ad_heart"));
    app->Frames(40);
    ASSERT_TRUE(UIManager::IsOpen(PanelKey::AddHeartPanel));
    // Sampled after the dialog has opened, so the later comparison sees only saves made from here
    // on.
    size_t saves = app->Count({"\"save\""});
    ASSERT_TRUE(app->Click("AddHeartPanel/trans_root/btn_ad"));
    EXPECT_EQ(app->Count({"ShowConfigAd", R"(\"mType\":4)"}), 1u);  // a rewarded video
    ASSERT_TRUE(app->CloseAdvert());
    // Paid for: on disk at once, though the hearts are still to fly in.
    EXPECT_EQ(MetaApp::Record().heart_num, 2);
    // For the length of the flight the file is ahead of the memory, 5 against 2; the two meet when
    // the hearts land.
    EXPECT_EQ(OnDisk().heart_num, 5);
    EXPECT_EQ(OnDisk().last_heart_time, last);
    // The root shrinks (0.3 s); one heart flies per missing heart; each adds
    // one as it lands (they land together, 1.2 s into the flight); the panel
    // closes 2.2 s after the flight starts.
    int frames = 0, landed = -1;
    size_t flying = 0;
    while (UIManager::IsOpen(PanelKey::AddHeartPanel) && frames < 400) {
        app->Frames();
        ++frames;
        engine::GameObject* panel = UIManager::Get(PanelKey::AddHeartPanel);
        // Counts the panel's children named obj_heart. On the frame the panel closes Get may give
        // null, and the loop then leaves n at 0.
        size_t n = 0;
        for (int i = 0; panel && i < panel->transform().childCount(); ++i)
            n += panel->transform().GetChild(i)->gameObject()->name == "obj_heart";
        flying = std::max(flying, n);
        if (landed < 0 && MetaApp::Record().heart_num != 2) landed = frames;
    }
    EXPECT_EQ(flying, 4u);  // the hidden template and three copies
    EXPECT_EQ(MetaApp::Record().heart_num, 5);
    // (0.3 + 1.2) * 60 is 90 frames to the landing and (0.3 + 2.2) * 60 is 150 to the closing,
    // each give or take 4.
    EXPECT_NEAR(landed, (0.3 + 1.2) * 60, 4);
    EXPECT_NEAR(frames, (0.3 + 2.2) * 60, 4);
    EXPECT_EQ(MetaApp::Record().last_heart_time, last);
    EXPECT_GT(app->Count({"\"save\""}), saves);
    EXPECT_EQ(OnDisk().heart_num, 5);
    EXPECT_EQ(app->Count({"\"panel\"", "AddHeartPanel", "hide"}), 1u);
}

// Without the header there is nowhere for hearts to fly, so the reward goes straight into the
// record and the callback in the payload runs once. The lambdas hold retried by reference, so it
// has to outlive their use.
TEST_F(MetaPanelsTest, RefillWithoutTheMapHeaderIsImmediateAndRunsTheRetry) {
    app->Open("0.start", 60);  // a scene without the map header
    SetHearts(0);
    int retried = 0;
    auto* p = OpenPanel<AddHeartPanel>(PanelKey::AddHeartPanel, AddHeartCallBackData{[&retried] { ++retried; }});
    ASSERT_NE(p, nullptr);
    // Closing without watching runs nothing.
    p->Close();
    app->Frames(30);
    EXPECT_EQ(retried, 0);
    p = OpenPanel<AddHeartPanel>(PanelKey::AddHeartPanel, AddHeartCallBackData{[&retried] { ++retried; }});
    ASSERT_NE(p, nullptr);
    p->WatchAd();
    ASSERT_TRUE(app->CloseAdvert());
    app->Frames(30);
    EXPECT_EQ(MetaApp::Record().heart_num, 5);
    EXPECT_EQ(retried, 1);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::AddHeartPanel));
}

TEST_F(MetaPanelsTest, AFailedAdvertOnlyShowsTheToast) {
    app->Open("1.main");
    SetHearts(1);
    auto* p = OpenPanel<AddHeartPanel>(PanelKey::AddHeartPanel);
    ASSERT_NE(p, nullptr);
    // The flag and the time it was set are written together, as if an advert had just begun.
    // WatchAd is then refused, so there is no advert to close.
    GameEntry::Platform->mIsShowingAd = true;  // another advert holds the lock: refused
    GameEntry::Platform->mShowAdTime = PlatformComponentBase::NowMillis();
    p->WatchAd();
    app->Frames(5);
    ASSERT_TRUE(UIManager::IsOpen(PanelKey::MsgPanel));
    EXPECT_EQ(MetaApp::TextOf("MsgPanel/toast/messageText"), "AD Loading...");
    EXPECT_TRUE(UIManager::IsOpen(PanelKey::AddHeartPanel));
    EXPECT_EQ(MetaApp::Record().heart_num, 1);
    // 5 + 125 frames are about 2.17 s, just past the toast's two seconds.
    app->Frames(125);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::MsgPanel));  // 2 s
}

TEST_F(MetaPanelsTest, TheHeartButtonHidesWhenTheStoreIsFull) {
    SetHearts(5);
    app->Open("1.main");
    EXPECT_FALSE(MetaApp::Find("Canvas/MainPanel/root/header/cat/brn_ad_heart"));
    // Press goes to the button component directly although its object is hidden, so the handler
    // itself has to refuse a full store.
    MetaApp::Find("Canvas/MainPanel")->GetComponent<MainPanel>()->brn_ad_heart->Press();  // reached anyway
    app->Frames(30);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::AddHeartPanel));
    SetHearts(4);
    app->Frames(2);
    EXPECT_TRUE(MetaApp::Find("Canvas/MainPanel/root/header/cat/brn_ad_heart"));
    EXPECT_EQ(MetaApp::TextOf("txt_heart_num"), "4");
}

// Reporting hangs on the saved appraise_show setting: the first dialog logs its showing and the
// answer and leaves it set, and a later one stays silent.
TEST_F(MetaPanelsTest, RatingBelowFiveThanksAndOnlyTheFirstDialogReports) {
    app->Open("1.main");
    RatePanel* r = RatePanel::Show();
    ASSERT_NE(r, nullptr);
    app->Frames(60);  // the stars have popped in
    EXPECT_EQ(app->Count({"\"appraise_show\"", R"({\"repetition\":\"False\"})"}), 1u);
    ASSERT_TRUE(app->Click("RatePanel/trans_root/btn_star4"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r->img_stars[static_cast<size_t>(i)]->sprite(), i < 4 ? r->shinny_star : r->grey_star);
    ASSERT_TRUE(app->Click("RatePanel/trans_root/btn_submit"));
    // Four stars bring the thanks alone; the second dialog below, with five, does ask for the
    // review.
    EXPECT_EQ(app->Count({"GotoReview"}), 0u);
    EXPECT_EQ(MetaApp::TextOf("TipPanel/trans_root/txt_des"), "Thanks");
    EXPECT_EQ(app->Count({"\"appraise_click\"", R"({\"repetition\":\"False\",\"star\":\"4\"})"}), 1u);
    EXPECT_TRUE(GameEntryBase::Setting->GetBool("appraise_show"));
    app->Frames(30);
    // A second dialog: five stars go to the store review, and nothing is reported.
    ASSERT_NE(RatePanel::Show(), nullptr);
    app->Frames(30);
    // No star is clicked this time: the dialog starts at five.
    ASSERT_TRUE(app->Click("RatePanel/trans_root/btn_submit"));
    EXPECT_EQ(app->Count({"GotoReview", "5"}), 1u);
    // The counts are over the whole run, so 1 means the second dialog added nothing.
    EXPECT_EQ(app->Count({"appraise_show"}), 1u);
    EXPECT_EQ(app->Count({"appraise_click"}), 1u);
}

TEST_F(MetaPanelsTest, SettingsSwitchesStartFromTheRecordAndWriteItBack) {
    // Written before the scene opens, because the panel sets its switches from the record. BGMOn
    // is off and its neighbours on, so a mix-up between them would show.
    MetaApp::Record().BGMOn = false;
    MetaApp::Record().MusicOn = true;
    MetaApp::Record().ZhenDongOn = true;
    MetaApp::Record().LandingPreviewOn = true;
    app->Open("1.main");
    auto* s = MetaApp::Find("Canvas/SettingPanel")->GetComponent<SettingPanel>();
    EXPECT_FALSE(s->tog_bgm->isOn());
    EXPECT_TRUE(s->tog_music->isOn());
    EXPECT_TRUE(s->tog_zhendong->isOn());
    EXPECT_FALSE(s->tog_symbols->isOn());
    EXPECT_TRUE(s->tog_preview->isOn());
    GameService& gs = *GameService::Instance();
    EXPECT_FALSE(gs.BGMOn);
    EXPECT_TRUE(gs.ZhenDongOn);
    size_t saves = app->Count({"\"save\""});
    ASSERT_TRUE(app->Click("btn_setting"));
    app->Frames(40);
    EXPECT_TRUE(s->setting_root->activeSelf());
    // Every entry says what it is; the two look-alike switches apart.
    EXPECT_EQ(MetaApp::TextOf("tog_symbols/txt_label"), "Colour symbols");
    EXPECT_EQ(MetaApp::TextOf("tog_preview/txt_label"), "Landing preview");
    for (const char* entry : {"btn_language", "tog_bgm", "tog_music", "tog_zhendong", "btn_quit"})
        EXPECT_NE(MetaApp::TextOf(std::string(entry) + "/txt_label"), "<none>") << entry;
    // Each switch is on disk the moment it changes.
    ASSERT_TRUE(app->Click("setting_root/tog_zhendong"));
    EXPECT_FALSE(MetaApp::Record().ZhenDongOn);
    EXPECT_FALSE(gs.ZhenDongOn);
    EXPECT_FALSE(OnDisk().ZhenDongOn);
    ASSERT_TRUE(app->Click("setting_root/tog_symbols"));
    EXPECT_TRUE(OnDisk().ColorSymbolsOn);
    ASSERT_TRUE(app->Click("setting_root/tog_preview"));
    EXPECT_TRUE(MetaApp::Record().ColorSymbolsOn);
    EXPECT_FALSE(MetaApp::Record().LandingPreviewOn);
    EXPECT_FALSE(OnDisk().LandingPreviewOn);
    // Three switches flipped, three saves: no change is held back or written twice.
    EXPECT_EQ(app->Count({"\"save\""}), saves + 3);
    ASSERT_TRUE(app->Click("btn_setting"));
    app->Frames(40);
    EXPECT_FALSE(s->setting_root->activeSelf());
    EXPECT_FALSE(MetaApp::Find("btn_mask"));
}

TEST_F(MetaPanelsTest, LeavingARunningLevelFromItsSettingsCostsAHeartAndIsReported) {
    GlobalData::set_level(1);
    GlobalData::set_sub_level(2);
    GlobalData::PrepareAttempt();
    app->Open("2.level", 200);  // the board has come in
    // Set once the level is running, so that whatever opening it did to the hearts does not enter
    // into the step from 5 to 4 below.
    SetHearts(5);
    ASSERT_TRUE(app->Click("btn_setting"));
    app->Frames(40);
    ASSERT_TRUE(app->Click("setting_root/btn_home"));
    app->Frames(40);
    ASSERT_TRUE(UIManager::IsOpen(PanelKey::ExitPanel));
    // Levels are reported as one running number, (level - 1) * 15 + sub: 1-2 gives 0 * 15 + 2 = 2.
    EXPECT_EQ(app->Count({"\"game_exit\"", R"({\"level\":\"2\"})"}), 1u);
    ASSERT_TRUE(app->Click("ExitPanel/trans_root/btn_ok"));
    EXPECT_EQ(MetaApp::Record().heart_num, 4);
    auto confirm = app->Lines({"\"game_exit_confirm\""});
    ASSERT_EQ(confirm.size(), 1u);
    // Compares only the start of the parameters and leaves the value of residual open.
    EXPECT_NE(confirm[0].find(R"({\"level\":\"2\",\"residual\":\")"), std::string::npos) << confirm[0];
    ASSERT_TRUE(app->RunUntil([] { return engine::Runtime::Current().activeScene().name() == "1.main"; }, 120));
}

TEST_F(MetaPanelsTest, TheBackKeyClosesTheTopDialogOrAsksToQuitOrToLeave) {
    app->Open("1.main", 10);
    app->Back();  // nothing open on the map: the quit question
    app->Frames(30);
    EXPECT_EQ(MetaApp::TextOf("TipPanel/trans_root/txt_des"), "Quit the game?");
    app->Back();  // again: the question goes away, the game stays
    app->Frames(30);
    EXPECT_FALSE(MetaApp::Find("TipPanel"));
    EXPECT_FALSE(app->rt().quitRequested());

    UIManager::Show(PanelKey::SurePanel, SurePanelData{2, 1});
    app->Frames(30);
    app->Back();  // a dialog on top closes through its own close button
    app->Frames(30);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::SurePanel));
    EXPECT_FALSE(MetaApp::Find("TipPanel"));

    ASSERT_TRUE(app->Click("btn_setting"));
    app->Frames(40);
    app->Back();  // the open settings menu closes
    app->Frames(40);
    EXPECT_FALSE(MetaApp::Find("Canvas/SettingPanel")->GetComponent<SettingPanel>()->isOpen());

    // In a level the back key offers to leave it (for a heart).
    GlobalData::set_level(1);
    GlobalData::set_sub_level(2);
    GlobalData::PrepareAttempt();
    app->Open("2.level", 120);
    app->Back();
    app->Frames(30);
    EXPECT_TRUE(UIManager::IsOpen(PanelKey::ExitPanel));
    app->Back();  // and again: stay
    app->Frames(30);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::ExitPanel));
    // Each of the six Back calls above was claimed: two around the quit question, one for the
    // dialog, one for the settings menu and two in the level.
    EXPECT_EQ(app->Count({"\"back\"", "\"claimed\":true"}), 6u);
}
