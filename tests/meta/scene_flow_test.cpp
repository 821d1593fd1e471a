// Moving between the scenes: the loading screen's start button, the two
// transition screens, and hearts across two launches of the game.
#include <gtest/gtest.h>

#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preferences.hpp"
#include "engine/ui/canvas_group.hpp"
#include "src/framework/game_service.hpp"
#include "src/meta/change_scene_canvas.hpp"
#include "src/meta/change_scene_canvas2.hpp"
#include "src/meta/map_panel.hpp"
#include "tests/support/meta_app.hpp"

using metatest::MetaApp;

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

TEST(SceneFlowTest, HeartsRegenerateWhileTheGameIsClosed) {
    auto dir = metatest::FreshDir("hearts");
    ASSERT_TRUE(metatest::Launch([&] {
        MetaApp app(dir, "0.start", 540, 960, MetaApp::kClock0);
        ASSERT_TRUE(app.WaitForRecord());
        EXPECT_EQ(MetaApp::Record().heart_num, 5);
        Tools::BreakOneHeart();  // what losing a stage does (the failure panel)
        app.Open("1.main", 60);
        EXPECT_EQ(MetaApp::TextOf("txt_heart_num"), "4");
        EXPECT_EQ(MetaApp::TextOf("txt_heart_time").substr(0, 3), "29:");
    }));
    // 65 minutes later by the clock: two periods have passed, the store is full again.
    ASSERT_TRUE(metatest::Launch([&] {
        MetaApp app(dir, "0.start", 540, 960, MetaApp::kClock0 + 65 * 60);
        ASSERT_TRUE(app.WaitForRecord());
        EXPECT_EQ(MetaApp::Record().heart_num, 5);
        app.Open("1.main", 10);
        EXPECT_EQ(MetaApp::TextOf("txt_heart_num"), "5");
        EXPECT_EQ(MetaApp::TextOf("txt_heart_time"), "");
        EXPECT_FALSE(MetaApp::Find("brn_ad_heart"));
    }));
}
