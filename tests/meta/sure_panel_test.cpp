// The level start dialog: what it shows for a sub-level, the lucky bag and its
// table, the network check, its analytics and the start of the level.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_resources.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/net/internet_reachability.hpp"
#include "src/framework/platform_component.hpp"
#include "src/meta/change_scene_canvas2.hpp"
#include "src/meta/no_net_panel.hpp"
#include "src/meta/sure_panel.hpp"
#include "src/meta/ui_manager.hpp"
#include "tests/support/meta_app.hpp"

using metatest::MetaApp;

namespace {
// Each test starts on the map scene with the record unlocked up to level 3, sub-level 5 and the
// network reported as reachable. Tests open the dialog through Open, drive it by clicks or direct
// calls, then compare widgets, GlobalData's static flags and the analytics lines that MetaApp
// counts.
class SurePanelTest : public ::testing::Test {
protected:
    // The order matters: the record has to be loaded before its fields are written, and the map is
    // opened after that so that it starts from the edited values. A failed ASSERT here also keeps
    // the test body from running.
    void SetUp() override {
        app = std::make_unique<MetaApp>(metatest::FreshDir("sure"));
        ASSERT_TRUE(app->WaitForRecord());
        MetaApp::Record().unlock_level = 3;
        MetaApp::Record().unlock_sublevel = 5;
        app->Open("1.main");
        SetOnline(true);
    }
    // The replaced reader is static state that outlives the fixture, so it is withdrawn after each
    // test and cannot decide the network state of the next one.
    void TearDown() override { InternetReachability::Replace(nullptr); }
    // What the machine's network reports from now on (read at each refresh).
    struct FixedReachability : InternetReachability {
        NetworkReachability value;
        explicit FixedReachability(NetworkReachability v) : value(v) {}
        NetworkReachability Read() override { return value; }
    };
    static void SetOnline(bool on) {
        InternetReachability::Replace(std::make_unique<FixedReachability>(
            on ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable));
    }
    // Shows the dialog for one sub-level and runs 30 frames, 0.5 s at 60 frames a second, so the
    // opening animation is over before anything is clicked. Gives nullptr when the manager has no
    // such panel, which is why callers assert on the result first.
    SurePanel* Open(int level, int sub) {
        UIManager::Show(PanelKey::SurePanel, SurePanelData{level, sub});
        app->Frames(30);  // opened (0.4 s)
        engine::GameObject* go = UIManager::Get(PanelKey::SurePanel);
        return go ? go->GetComponent<SurePanel>() : nullptr;
    }
    // An object counts as shown only if its parents are active too; an empty reference counts as
    // hidden. The buttons are checked with activeSelf instead, which looks at their own switch
    // alone.
    static bool Shown(const engine::Ref<engine::GameObject>& r) { return r && r->activeInHierarchy(); }
    std::unique_ptr<MetaApp> app;
};
}  // namespace

TEST_F(SurePanelTest, BeforeSubLevel7TheBagIsAPromiseWithItsProgress) {
    // Stored before the dialog opens, since the stars are read from the record. Two of the three
    // flags are true, which gives two lit stars here and "star" 2 in the level_start event below.
    MetaApp::Record().SetLevelData(OneLevel{1, 3, true, true, false, 1500});
    SurePanel* p = Open(1, 3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(MetaApp::TextOf("SurePanel/trans_root/title/txt_level"), "Level 3");
    EXPECT_TRUE(Shown(p->star_1) && Shown(p->star_2));
    EXPECT_FALSE(Shown(p->star_3));
    EXPECT_TRUE(Shown(p->obj_none));
    EXPECT_FALSE(p->btn_ad->gameObject()->activeSelf());
    EXPECT_EQ(p->txt_progress->text, "3/7");
    // The raw literal keeps its backslashes, so it matches parameters that were written as JSON
    // escaped inside another string.
    EXPECT_EQ(app->Count({"\"level_show\"", R"({\"level\":\"3\"})"}), 1u);
    EXPECT_EQ(app->Count({"level_buff_show"}), 0u);
    // Start: the level's stars and that it was played before, then the scene change.
    ASSERT_TRUE(app->Click("SurePanel/trans_root/btn_ok"));
    EXPECT_EQ(app->Count({"\"level_start\"", R"({\"level\":\"3\",\"star\":\"2\",\"repetition\":\"1\"})"}), 1u);
    EXPECT_EQ(app->Count({"\"step9\""}), 1u);
    EXPECT_EQ(GlobalData::level(), 1);
    EXPECT_EQ(GlobalData::sub_level(), 3);
    // The target is set by the click itself, so the test need not wait for the transition to run.
    EXPECT_EQ(ChangeSceneCanvas2::target_scene, "2.level");
}

TEST_F(SurePanelTest, SubLevel7ReportsTheGuideBoxOncePerInstallAndWaitsForTheBag) {
    SurePanel* p = Open(1, 7);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(app->Count({"\"Guide_Box\"", R"({\"status\":\"1\"})"}), 1u);
    EXPECT_FALSE(p->btn_ok->gameObject()->activeSelf());  // the bag first
    EXPECT_TRUE(p->btn_ad->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(p->canOpenEffect));
    EXPECT_FALSE(Shown(p->obj_hand_ad));
    // Open has already run 30 frames, and 272 more make 302, just past the 300 frames that are 5
    // s. The check above, at frame 30, shows that the hand was not there from the start.
    app->Frames(5 * 60 - 28);
    EXPECT_TRUE(Shown(p->obj_hand_ad));  // the hint hand 5 s after opening
    ASSERT_TRUE(app->Click("SurePanel/trans_root/bag_bg/btn_ad"));
    EXPECT_EQ(app->Count({"\"step19\""}), 1u);
    EXPECT_EQ(app->Count({"\"level_buff_click\""}), 1u);
    EXPECT_TRUE(p->btn_ok->gameObject()->activeSelf());
    EXPECT_FALSE(p->btn_ad->gameObject()->activeSelf());
    // The prize is drawn at random, so the test accepts whichever flag was set and only requires
    // that there is one.
    EXPECT_TRUE(GlobalData::other_three_bullet || GlobalData::one_more_bullet || GlobalData::line_renderer);
    // Closed and opened again: no second Guide_Box on this installation.
    p->OnCloseClick();
    app->Frames(30);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::SurePanel));
    ASSERT_NE(Open(1, 7), nullptr);
    // The count covers the whole run, so it stays at 1 only if the second opening reported
    // nothing.
    EXPECT_EQ(app->Count({"\"Guide_Box\""}), 1u);
    EXPECT_FALSE(GlobalData::other_three_bullet || GlobalData::one_more_bullet || GlobalData::line_renderer)
        << "the next dialog clears the prizes of the last";
}

TEST_F(SurePanelTest, OfflineTheBagLeadsToTheNoNetworkPanelAndBack) {
    // Has to come before Open, because the dialog reads the network when it refreshes, not when
    // the test changes it.
    SetOnline(false);
    SurePanel* p = Open(2, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Shown(p->blindBoxInactive) && Shown(p->blindBoxTxt));
    EXPECT_FALSE(Shown(p->blindBoxActive));
    EXPECT_FALSE(Shown(p->canOpenEffect));
    ASSERT_TRUE(app->Click("SurePanel/trans_root/bag_bg/btn_ad"));
    app->Frames(30);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::SurePanel));
    ASSERT_TRUE(UIManager::IsOpen(PanelKey::NoNetPanel));
    auto* nonet = UIManager::Get(PanelKey::NoNetPanel)->GetComponent<NoNetPanel>();
    // The panel carries the level and sub-level it was opened for; closing it uses them to bring
    // back the same dialog.
    EXPECT_EQ(nonet->data, (SurePanelData{2, 1}));
    ASSERT_TRUE(app->Click("NoNetPanel/trans_root/btn_ok"));
    EXPECT_EQ(app->Count({"JumpCommonSetting"}), 1u);
    EXPECT_TRUE(UIManager::IsOpen(PanelKey::NoNetPanel));  // it stays
    // Back online while the no-network panel is still up, so the dialog that opens on closing
    // reads the new state.
    SetOnline(true);
    ASSERT_TRUE(app->Click("NoNetPanel/trans_root/btn_close"));
    app->Frames(30);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::NoNetPanel));
    ASSERT_TRUE(UIManager::IsOpen(PanelKey::SurePanel));
    // Fetched anew, because p belongs to the dialog that was closed on the way to the no-network
    // panel.
    auto* again = UIManager::Get(PanelKey::SurePanel)->GetComponent<SurePanel>();
    EXPECT_EQ(again->data, (SurePanelData{2, 1}));
    EXPECT_TRUE(again->online);  // checked again
}

TEST_F(SurePanelTest, TheLuckyBagTable) {
    SurePanel* p = Open(2, 3);
    ASSERT_NE(p, nullptr);
    // The first three fields are the expected GlobalData flags, the last three the icons expected
    // to be active. The fourth row grants two prizes at once, so its icons must both appear.
    struct Row {
        bool three, more, line;
        bool sanqiu, sandan, jiguang;
    } rows[] = {
        {true, false, false, true, false, false},
        {false, true, false, false, true, false},
        {false, false, true, false, false, true},
        {false, true, true, false, true, true},
    };
    for (int k = 0; k < 4; ++k) {
        // Flags and icons are cleared before each row, so that whatever is set afterwards comes
        // from this call and not from the row before.
        GlobalData::Clear();
        for (auto* r : {&p->sanqiu, &p->sandan, &p->jiguang}) (*r)->SetActive(false);
        p->ApplyFudai(k);
        const Row& w = rows[k];
        EXPECT_EQ(GlobalData::other_three_bullet, w.three) << k;
        EXPECT_EQ(GlobalData::one_more_bullet, w.more) << k;
        EXPECT_EQ(GlobalData::line_renderer, w.line) << k;
        EXPECT_EQ(p->sanqiu->activeSelf(), w.sanqiu) << k;
        EXPECT_EQ(p->sandan->activeSelf(), w.sandan) << k;
        EXPECT_EQ(p->jiguang->activeSelf(), w.jiguang) << k;
    }
    // Each row comes up about a quarter of the time.
    std::map<std::tuple<bool, bool, bool>, int> seen;
    // A fixed seed makes the 800 draws the same on each run, so the tolerance below cannot fail by
    // chance.
    engine::Random::Seed(7);
    for (int i = 0; i < 800; ++i) {
        // Nothing is cleared between draws here: AddFudai must drop the previous prize itself. If
        // flags piled up, combinations outside the table would appear and the size check for 4
        // would fail.
        p->AddFudai();
        ++seen[{GlobalData::other_three_bullet, GlobalData::one_more_bullet, GlobalData::line_renderer}];
    }
    ASSERT_EQ(seen.size(), 4u);
    // 800 draws over 4 rows give 200 each. The standard deviation is about 12, so a margin of 50
    // allows roughly four of them while still catching a row that is clearly favoured.
    for (auto& [flags, n] : seen) EXPECT_NEAR(n, 200, 50);
}

TEST_F(SurePanelTest, AMissingStageIsLoggedAndTheDialogStays) {
    std::vector<std::string> errors;
    int token = engine::Log::AddListener([&](std::string_view t, std::string_view, engine::LogType k) {
        if (k == engine::LogType::Error) errors.emplace_back(t);
    });
    GlobalData::MAXLEVEL();  // the table is read before the boards go missing
    auto roots = LevelResources::Roots();
    // An empty directory as the only root leaves no board to find; the old roots are kept and put
    // back once ChangeScene has been tried.
    LevelResources::SetRoots({metatest::FreshDir("empty")});
    SurePanel* p = Open(2, 4);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(SurePanel::ChangeScene(2, 4));
    LevelResources::SetRoots(roots);
    engine::Log::RemoveListener(token);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("地图数据不存在  level/level_2_4"), std::string::npos) << errors.back();
    EXPECT_EQ(GlobalData::level(), 2);  // already chosen
    // 90 frames are 1.5 s, longer than the 1 s a transition needs to cover the screen, so a scene
    // change started by mistake would show by now.
    app->Frames(90);
    EXPECT_EQ(engine::Runtime::Current().activeScene().name(), "1.main");
    EXPECT_TRUE(UIManager::IsOpen(PanelKey::SurePanel));
}
