// The level map: where the view stands for a sub-level, clouds over locked
// levels, the frontier marker, and the unlock sequence after a win.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "src/core/global_data.hpp"
#include "src/framework/game_service.hpp"
#include "src/meta/level_item.hpp"
#include "src/meta/map_panel.hpp"
#include "src/meta/sub_level_item.hpp"
#include "src/meta/sure_panel.hpp"
#include "src/meta/ui_manager.hpp"
#include "tests/support/meta_app.hpp"

using metatest::MetaApp;

namespace {
constexpr float kPicture = 2048;  // height of a level picture on the canvas
constexpr float kHalfView = 880;  // (1920 canvas units − the 160 of the banner) / 2 at 540x960

class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<MetaApp>(metatest::FreshDir("map"));
        ASSERT_TRUE(app->WaitForRecord());
    }
    // Opens the map with the frontier at (level, sub), every earlier sub-level
    // won with two stars, the one just before with three.
    MapPanel& OpenMap(int level, int sub) {
        PlayerData& r = MetaApp::Record();
        r.unlock_level = level;
        r.unlock_sublevel = sub;
        r.leveldata.clear();
        for (int l = 1; l <= level; ++l)
            for (int s = 1; s <= 15 && (l < level || s < sub); ++s)
                r.leveldata.push_back({l, s, true, true, l == level && s == sub - 1, 100});
        app->Open("1.main");
        EXPECT_NE(MapPanel::self, nullptr);
        return *MapPanel::self;
    }
    float ScrollY() { return MapPanel::self->scorll->verticalNormalizedPosition(); }
    std::unique_ptr<MetaApp> app;
};
}  // namespace

TEST_F(MapTest, ScrollValueCentresTheSubLevelAndStopsAtTheEnds) {
    // Height of a button above the map's lower edge: its road stop (pixel row
    // py of the 1024-row picture art, shown twice as tall) plus the button's 16.
    auto b = [](int level, float py) { return static_cast<float>(level - 1) * kPicture + kPicture - 2 * py + 16; };
    auto middle = [&](int level, float py, int levels) {
        return (b(level, py) - kHalfView) / (static_cast<float>(levels) * kPicture - 2 * kHalfView);
    };
    struct Case {
        int level, sub;
        float want;
    } cases[] = {
        {1, 6, 0.0f},               // b = 578 <= h: the bottom
        {1, 14, 1.0f},              // b = 1224 >= H - h = 1168: the top
        {3, 2, middle(3, 904, 3)},  // in between, centred
        {3, 15, 1.0f},
        {8, 6, middle(8, 743, 8)},
    };
    for (const Case& c : cases) {
        MapPanel& map = OpenMap(c.level, c.sub);
        EXPECT_FLOAT_EQ(map.mListHeight, kPicture * static_cast<float>(c.level));
        SubLevelItem* b = map.ButtonOf(c.level, c.sub);
        ASSERT_NE(b, nullptr) << c.level << "-" << c.sub;
        EXPECT_NEAR(map.GetLevelValue_New(*b), c.want, 1e-3) << c.level << "-" << c.sub;
        EXPECT_NEAR(ScrollY(), c.want, 1e-3) << c.level << "-" << c.sub;
    }
    // Around the top of level 5 in an 8-level map: the lower value puts that
    // height at the top of the view, the upper one at its bottom.
    MapPanel& map = *MapPanel::self;
    EXPECT_NEAR(map.LowerValueForTopOf(5), (5 * kPicture - 2 * kHalfView) / (8 * kPicture - 2 * kHalfView), 1e-5);
    EXPECT_NEAR(map.UpperValueForTopOf(5), 5 * kPicture / (8 * kPicture - 2 * kHalfView), 1e-5);
}

TEST_F(MapTest, CloudsLieOverLevelsBeyondTheFrontierOnly) {
    MapPanel& map = OpenMap(6, 3);
    EXPECT_EQ(map.mCurIndex, 5);  // levels 4..8 are drawn
    for (int level = 4; level <= 8; ++level) {
        LevelItem* it = map.ItemFor(level);
        ASSERT_EQ(it->level, level);
        bool cloud = it->obj_cloud && it->obj_cloud->activeSelf();
        EXPECT_EQ(cloud, level > 6) << level;
        // Beyond the frontier no button shows; at the frontier up to its sub-level.
        for (int s = 1; s <= 15; ++s)
            EXPECT_EQ(it->Sub(s)->gameObject()->activeSelf(), level < 6 || (level == 6 && s <= 3)) << level << "-" << s;
    }
    // Scrolling to the bottom redraws the items as levels 1..5: the cloud goes
    // with the item that no longer draws a locked level.
    map.scorll->SetVerticalNormalizedPosition(0);
    app->Frames(2);
    EXPECT_EQ(map.mCurIndex, 0);
    for (int level = 1; level <= 5; ++level) {
        LevelItem* it = map.ItemFor(level);
        EXPECT_EQ(it->level, level);
        EXPECT_FALSE(it->obj_cloud && it->obj_cloud->activeSelf()) << level;
    }
}

TEST_F(MapTest, NearTheStartTheLevelsAboveTheFrontierShowUnderTheirClouds) {
    // The content holds level 1 only; a screen taller than it sees what lies above.
    MapPanel& map = OpenMap(1, 2);
    for (int level = 2; level <= 3; ++level) {
        LevelItem* it = map.ItemFor(level);
        ASSERT_EQ(it->level, level);
        EXPECT_TRUE(it->gameObject()->activeInHierarchy()) << level;
        EXPECT_TRUE(it->obj_cloud && it->obj_cloud->activeInHierarchy()) << level;
    }
}

TEST_F(MapTest, TheFrontierMarkerStandsOnTheFrontierWhileItsLevelIsCentred) {
    MapPanel& map = OpenMap(8, 6);
    SubLevelItem* curr = map.ButtonOf(8, 6);
    ASSERT_NE(curr, nullptr);
    app->Frames(2);
    engine::GameObject* marker = map.obj_rwbz.Get();
    EXPECT_EQ(marker->transform().parent(), &curr->transform());
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FLOAT_EQ(curr->txt_level->color.a, 0);  // the frontier's number is hidden under it
    EXPECT_EQ(curr->txt_level->text, "111");
    // The button before it shows its number and its stars.
    SubLevelItem* before = map.ButtonOf(8, 5);
    EXPECT_FLOAT_EQ(before->txt_level->color.a, 1);
    EXPECT_EQ(before->img_star_3->sprite(), before->sp_color);             // three stars
    EXPECT_EQ(map.ButtonOf(8, 4)->img_star_3->sprite(), before->sp_grey);  // two
    // Away from level 8 the marker hides.
    map.scorll->SetVerticalNormalizedPosition(0);
    app->Frames(2);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(map.StartBtn->activeSelf());  // and at the very bottom the start button too
    map.scorll->SetVerticalNormalizedPosition(0.5f);
    app->Frames(2);
    EXPECT_TRUE(map.StartBtn->activeSelf());
}

TEST_F(MapTest, AWinThatOpensANewLevelPlaysTheUnlockSequenceThenTheStartDialog) {
    GameService::Instance()->IsFirstOpenMap = false;  // back from a level
    GlobalData::set_level(3);
    GlobalData::set_sub_level(15);
    GlobalData::is_unlock_new_level = true;
    MapPanel& map = OpenMap(4, 1);
    EXPECT_TRUE(map.obj_mask->activeSelf());
    EXPECT_NEAR(ScrollY(), map.LowerValueForTopOf(3), 1e-4);  // the top of level 3 at the top of the view
    SubLevelItem* before = map.ButtonOf(3, 15);
    engine::GameObject* marker = map.obj_rwbz.Get();
    EXPECT_NEAR(marker->transform().position().y, before->transform().position().y, 0.5);
    LevelItem* opened = map.ItemFor(4);
    int frames = 0;
    bool cloudSeen = false;
    while (!UIManager::IsOpen(PanelKey::SurePanel) && frames < 400) {
        app->Frames();
        ++frames;
        cloudSeen = cloudSeen || (opened->obj_cloud && opened->obj_cloud->activeSelf());
    }
    // 0.5 s, three stars 0.25 s apart, the cloud's 2 s, the new button's 0.5 s,
    // the marker's 0.5 s: about 4.25 s.
    EXPECT_NEAR(frames, 255, 6);
    EXPECT_TRUE(cloudSeen);
    EXPECT_FALSE(opened->obj_cloud);                          // opened and gone
    EXPECT_NEAR(ScrollY(), map.UpperValueForTopOf(3), 0.01);  // the top of level 3 now at the bottom of the view
    EXPECT_FALSE(map.obj_mask->activeSelf());
    EXPECT_EQ(marker->transform().parent(), &map.ButtonOf(4, 1)->transform());
    app->Frames();
    auto* dialog = UIManager::Get(PanelKey::SurePanel)->GetComponent<SurePanel>();
    EXPECT_EQ(dialog->data, (SurePanelData{4, 1}));
    EXPECT_EQ(app->Count({"level_show", "\"level\\\":\\\"46\\\""}), 1u);
}

TEST_F(MapTest, AWinBehindTheFrontierJustCentresOnTheLevelPlayed) {
    GameService::Instance()->IsFirstOpenMap = false;
    GlobalData::set_level(2);
    GlobalData::set_sub_level(7);
    GlobalData::is_unlock_new_level = false;
    MapPanel& map = OpenMap(5, 3);
    EXPECT_EQ(map.mCurIndex, 1);
    EXPECT_FALSE(map.obj_mask->activeSelf());
    EXPECT_NEAR(ScrollY(), map.GetLevelValue_New(*map.ButtonOf(2, 7)), 1e-4);
    app->Frames(300);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::SurePanel));
}

// A saved frontier or chosen stage out of range (a damaged or edited record):
// the map opens on the frontier it is brought back to, its first frames
// finish, and its Play button opens the start dialog of that stage.
TEST(DamagedRecordMapTest, TheMapAndTheStartDialogOpenOnTheRepairedFrontier) {
    struct Case {
        const char* record;
        int level, sub;  // the frontier after the repair
    };
    for (
        const Case& c :
        {Case{R"({"unlock_level":0,"unlock_sublevel":0})", 1, 1},
         Case{R"({"unlock_level":-2147483648,"unlock_sublevel":-2147483648})", 1, 1},
         Case{R"({"unlock_level":2147483647,"unlock_sublevel":2147483647,"level":2147483647,"sub_level":-1})", 100, 15},
         Case{
             R"({"unlock_level":7,"unlock_sublevel":3,"level":-5,"sub_level":40,"heart_num":-9,"last_heart_time":1800000000})",
             7, 3}}) {
        SCOPED_TRACE(c.record);
        const auto dir = metatest::FreshDir("damaged_map");
        std::ofstream(dir / "settings.json") << nlohmann::json{{"Upgrade_Data", true}, {"user_data", c.record}}.dump();
        MetaApp app(dir);
        ASSERT_TRUE(app.WaitForRecord());
        EXPECT_EQ(MetaApp::Record().unlock_level, c.level);
        EXPECT_EQ(MetaApp::Record().unlock_sublevel, c.sub);
        app.Open("1.main", 60);
        ASSERT_NE(MapPanel::self, nullptr);
        MetaApp::Record().heart_num = 5;  // a heart to start with
        MapPanel::self->OnStartClick();
        app.Frames(30);
        ASSERT_TRUE(UIManager::IsOpen(PanelKey::SurePanel));
        const auto* sure = UIManager::Get(PanelKey::SurePanel)->GetComponent<SurePanel>();
        EXPECT_EQ(sure->selectedLevel, (c.level - 1) * 15 + c.sub);
    }
}
