// Moving between the scenes: the loading screen's start button, the two
// transition screens, and hearts across two launches of the game.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preferences.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/level.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tb_level.hpp"
#include "src/framework/game_service.hpp"
#include "src/meta/change_scene_canvas.hpp"
#include "src/meta/change_scene_canvas2.hpp"
#include "src/meta/map_panel.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/shooter/bullet_control.hpp"
#include "tests/support/meta_app.hpp"
#include "tests/support/test_board.hpp"
#include "tests/support/test_stage_row.hpp"

using metatest::MetaApp;
namespace fs = std::filesystem;

namespace {
const std::string& SceneName() { return engine::Runtime::Current().activeScene().name(); }

// The level scene is another module's; where it is not registered yet, an
// empty stand-in shows that the flow asked for it.
void EnsureLevelScene(MetaApp& app) {
    if (!app.rt().HasScene("2.level")) app.rt().RegisterScene("2.level", [](engine::Scene&) {});
}
}  // namespace

TEST(SceneFlowTest, TheFirstStartGoesIntoLevelOneAndLaterStartsToTheMap) {
    auto dir = metatest::FreshDir("flow");
    ASSERT_TRUE(metatest::Launch([&] {
        MetaApp app(dir);
        EnsureLevelScene(app);
        // The start button appears after the bar and takes presses once it has filled.
        ASSERT_TRUE(app.RunUntil([&] { return app.Count({"\"loading_complete\""}) == 1; }, 200));
        EXPECT_TRUE(MetaApp::Find("obj_start/btn_start"));
        EXPECT_EQ(app.Count({"\"login\""}), 1u);
        app.Frames(15);
        ASSERT_TRUE(app.Click("btn_start"));
        EXPECT_EQ(engine::Preferences::GetInt("first_game"), 1);
        EXPECT_EQ(GlobalData::level(), 1);
        EXPECT_EQ(GlobalData::sub_level(), 1);
        EXPECT_EQ(ChangeSceneCanvas::target_scene, "2.level");
        // Covered for 1 s, then the scene changes, then 1 s to uncover.
        int64_t clicked = app.rt().frameCount();
        ASSERT_TRUE(app.RunUntil([] { return SceneName() == "2.level"; }, 120));
        EXPECT_NEAR(app.rt().frameCount() - clicked, 60, 2);
        EXPECT_TRUE(MetaApp::Find("PaddingCanvas"));
        ASSERT_TRUE(app.RunUntil([] { return !MetaApp::Find("PaddingCanvas"); }, 120));
        EXPECT_NEAR(app.rt().frameCount() - clicked, 120, 3);
    }));
    ASSERT_TRUE(metatest::Launch([&] {
        MetaApp app(dir);
        EnsureLevelScene(app);
        ASSERT_TRUE(app.RunUntil([&] { return app.Count({"\"loading_complete\""}) == 1; }, 200));
        app.Frames(15);
        ASSERT_TRUE(app.Click("btn_start"));
        ASSERT_TRUE(app.RunUntil([] { return SceneName() == "1.main"; }, 120));
        app.Frames(3);
        ASSERT_NE(MapPanel::self, nullptr);
        EXPECT_FALSE(GameService::Instance()->IsFirstOpenMap);  // centred on the frontier, once
        EXPECT_EQ(MetaApp::TextOf("LevelName"), "Level 1");
    }));
}

TEST(SceneFlowTest, TheLoadingScreenShowsOnlyTheBarUntilLoadingCompletes) {
    MetaApp app(metatest::FreshDir("boot"));
    // From the first drawn frame until the bar has filled: the bar, never the
    // logo or the start button (which would show and vanish again).
    for (int frame = 1;; ++frame) {
        ASSERT_LT(frame, 200);
        app.Frames();
        if (app.Count({"\"loading_complete\""}) != 0) break;
        EXPECT_TRUE(MetaApp::Find("obj_jdt")) << "frame " << frame;
        EXPECT_FALSE(MetaApp::Find("obj_logo")) << "frame " << frame;
        EXPECT_FALSE(MetaApp::Find("obj_start")) << "frame " << frame;
    }
    EXPECT_TRUE(MetaApp::Find("obj_logo"));
    EXPECT_TRUE(MetaApp::Find("obj_start"));
}

TEST(SceneFlowTest, TheFadingScreenReadsItsTargetWhenCovered) {
    MetaApp app(metatest::FreshDir("fade"));
    ASSERT_TRUE(app.WaitForRecord());
    EnsureLevelScene(app);
    ChangeSceneCanvas2::LoadScene("2.level");
    app.Frames(30);
    auto* group = MetaApp::Find("PaddingCanvas2")->GetComponent<engine::ui::CanvasGroup>();
    EXPECT_GT(group->alpha, 0.3f);  // half way through the 1 s cover
    EXPECT_LT(group->alpha, 0.95f);
    ChangeSceneCanvas2::LoadScene("1.main");  // a second request before the load redirects the first
    ASSERT_TRUE(app.RunUntil([] { return SceneName() != "0.start"; }, 120));
    EXPECT_EQ(SceneName(), "1.main");
    EXPECT_EQ(app.Count({"scene_loaded", "2.level"}), 0u);
}

namespace {
// A stage of the test's own, lost in two shots: two blue balls straight up
// under a row of red with a cat to free. Written as level 1's table and
// boards to a directory searched first (as --assets would).
void WriteLosingStage(const fs::path& assets) {
    fs::create_directories(assets / "level");
    fs::create_directories(assets / "luban" / "outputData");
    std::vector<Level> rows;
    for (int sub = 1; sub <= 15; ++sub) {
        Level r = TestStageRow(sub);
        r.Name = "lost";
        r.Bullet = 2;
        r.Random = 1;
        r.Queue = "3";
        r.Colour = "1:3";
        rows.push_back(r);
    }
    std::vector<uint8_t> bytes = TbLevel::Serialize(rows);
    std::ofstream(assets / "luban" / "outputData" / "game_tblevel", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    for (int s = 1; s <= 15; ++s)
        std::ofstream(assets / "level" / ("level_1_" + std::to_string(s) + ".json"))
            << BoardAsset::ToJson(TestBoard::Parse("\n  r   r   r   C   r   r   r   r   r   r   r\n"));
}

// A tap straight above the launcher once the shooter takes one.
void ShootUp(MetaApp& app) {
    ASSERT_TRUE(app.RunUntil([] { return BulletControl::Instance && BulletControl::Instance->canshoot; }, 600));
    const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({BulletControl::first_bullet_pos.x, 0, 0});
    const engine::Vec2 at{s.x, s.y};
    ASSERT_TRUE(app.RunUntil([&] {
        engine::GameObject* top = engine::ui::EventSystem::RaycastTop(at);
        return top && top->name == "drag";  // nothing covers the input surface
    }));
    app.Tap(at);
}
}  // namespace

TEST(SceneFlowTest, AHeartLostInAStageComesBackWhileTheGameIsClosed) {
    auto dir = metatest::FreshDir("hearts");
    WriteLosingStage(dir / "assets");
    ASSERT_TRUE(metatest::Launch([&] {
        MetaApp app(dir / "data", "0.start", 540, 960, MetaApp::kClock0);
        std::vector<fs::path> roots = LevelResources::Roots();
        roots.insert(roots.begin(), dir / "assets");
        LevelResources::SetRoots(roots);
        engine::Resources::SetRoots(roots);
        ASSERT_TRUE(app.WaitForRecord());
        EXPECT_EQ(MetaApp::Record().heart_num, 5);
        GlobalData::set_level(1);
        GlobalData::set_sub_level(6);  // past the tutorial's first hint
        GlobalData::PrepareAttempt();
        app.Open("2.level", 3);
        ShootUp(app);
        ShootUp(app);
        ASSERT_TRUE(app.RunUntil([] { return UIManager::IsOpen(PanelKey::NoBulletPanel); }, 600));
        app.Frames(60);  // the board greys, the offer has come in
        ASSERT_TRUE(app.ClickWhenReady("NoBulletPanel/trans_root/btn_close"));  // no more balls: the stage is lost
        ASSERT_TRUE(app.RunUntil([] { return UIManager::IsOpen(PanelKey::FailedPanel); }, 120));
        EXPECT_EQ(MetaApp::Record().heart_num, 4);
        app.Frames(40);
        ASSERT_TRUE(app.ClickWhenReady("FailedPanel/trans_root/btn_close"));  // back to the map
        app.CloseAdvert(20);                                                  // the failure interstitial
        ASSERT_TRUE(app.RunUntil([] { return SceneName() == "1.main"; }, 200));
        app.Frames(10);
        EXPECT_EQ(MetaApp::TextOf("txt_heart_num"), "4");
        EXPECT_EQ(MetaApp::TextOf("txt_heart_time").substr(0, 3), "29:");
    }));
    // 65 minutes later by the clock: two periods have passed, the store is full again.
    ASSERT_TRUE(metatest::Launch([&] {
        MetaApp app(dir / "data", "0.start", 540, 960, MetaApp::kClock0 + 65 * 60);
        ASSERT_TRUE(app.WaitForRecord());
        EXPECT_EQ(MetaApp::Record().heart_num, 5);
        app.Open("1.main", 10);
        EXPECT_EQ(MetaApp::TextOf("txt_heart_num"), "5");
        EXPECT_EQ(MetaApp::TextOf("txt_heart_time"), "");
        EXPECT_FALSE(MetaApp::Find("brn_ad_heart"));
    }));
    fs::remove_all(dir);
}
