// The camera: sizing of the map and level views, the safe top edge, shakes.
#include <gtest/gtest.h>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/rect.hpp"
#include "engine/render/screen.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/eventcenter.hpp"
#include "src/hud/my_camera.hpp"
#include "src/play/level_scene.hpp"

// Traces the level half-height through both of its regimes. The three phone shapes each come out
// 11.25 units wide, for example 2 * 12.5 * 900 / 2000, so the height grows with the screen. The
// 3:4 tablet would need only 7.5 for that width but stays at 10, which makes its view 15 wide.
TEST(MyCameraSize, ElevenColumnsFillTheLevelWidthAndTheMapShowsTenPointEight) {
    struct Case {
        int w, h;
        float level;
    };
    for (Case c :
         {Case{1080, 1920, 10.0f}, Case{900, 2000, 12.5f}, Case{1080, 2520, 13.125f}, Case{1536, 2048, 10.0f}}) {
        const float size = MyCamera::LevelSize(c.w, c.h);
        EXPECT_FLOAT_EQ(size, c.level) << c.w << "x" << c.h;
        const float width = 2 * size * static_cast<float>(c.w) / static_cast<float>(c.h);
        const float board = 11 * LevelScene::kColumnPitch;
        EXPECT_GE(width - board, 0.3f) << "a margin on both sides";
        // 9:16 or narrower, in whole numbers to avoid rounding. The 1536x2048 case fails it (18432
        // < 24576) and is spared the upper limit.
        if (c.h * 9 >= c.w * 16) {
            EXPECT_LE(width - board, 0.4f) << "and no more than that on phones";
        }
        EXPECT_FLOAT_EQ(2 * MyCamera::MainSize(c.w, c.h) * c.w / c.h, 10.8f) << "the map is 10.8 across";
    }
}

class MyCameraTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetResolution(540, 960); }
    // The insets are static in Screen and would otherwise carry over into the next test.
    void TearDown() override { engine::Screen::SetSafeAreaInsets({}); }
    MyCamera* Make(bool isMain) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->AddComponent<engine::Camera>();
        auto* c = go->AddComponent<MyCamera>();
        c->isMain = isMain;
        // isMain has to be set before this frame, in which the camera takes up its size and
        // position.
        rt.Frame(1.0 / 60);
        return c;
    }
    engine::Runtime rt;
};

TEST_F(MyCameraTest, TheLevelFillsTheSafeAreaAndSafeTopIsOneUnitBelowIt) {
    engine::Screen::SetSafeAreaInsets({0, 0, 0, 96});  // a tenth of the height cut at the top
    MyCamera* cam = Make(false);
    auto* camera = cam->GetComponent<engine::Camera>();
    // World y -10..10 (a 540x864 screen's) spans the safe area; the view reaches on behind the notch.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10.0f * 960 / 864);
    // The view is 22.22 units high for 960 pixels. Its bottom stays at -10 and its top reaches
    // 12.22, so the centre moves up by 1.11.
    EXPECT_FLOAT_EQ(cam->transform().position().y, 10.0f * 96 / 864);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, -10, 0}).y, 0, 1e-3f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 10, 0}).y, 864, 1e-3f);
    EXPECT_NEAR(MyCamera::save_top, 10.0f - 1, 1e-5f);
    // A home bar too: the safe area still holds -S..S.
    const MyCamera::View both = MyCamera::LevelView(540, 1260, engine::Rect{0, 40, 540, 1132});
    const float s = MyCamera::LevelSize(540, 1132);
    // The view's bottom edge is y - size and one pixel is 2 * size / 1260 units, so pixel rows 40
    // and 1172 must land on -s and s.
    EXPECT_FLOAT_EQ(both.y - both.size + (40 + 1132) * 2 * both.size / 1260, s);
    EXPECT_FLOAT_EQ(both.y - both.size + 40 * 2 * both.size / 1260, -s);
    EXPECT_EQ(MyCamera::LevelView(540, 960, engine::Rect{0, 0, 540, 960}).y, 0.0f);
    Make(true);
    // save_top is static, so the map camera has overwritten the level's value: 9.6 * 0.9 - 1 =
    // 7.64.
    EXPECT_NEAR(MyCamera::save_top, 5.4f / (540.0f / 960.0f) * 0.9f - 1, 1e-5f);
}

TEST_F(MyCameraTest, ASecondShakeCompletesTheFirstAndReplacesIt) {
    MyCamera* cam = Make(false);
    engine::Transform& t = cam->transform();
    t.SetLocalPosition({0, 0, -10});
    Eventcenter::Triggle(EventKey::ShakeCamera, EventArg(0.3f));
    for (int i = 0; i < 10; ++i) rt.Frame(1.0 / 60);
    // Keeps a handle to the first tween, because the second shake replaces shaker_tweener.
    engine::Tween first = cam->shaker_tweener;
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_NE(t.localPosition(), (engine::Vec3{0, 0, -10})) << "the camera is shaking";
    Eventcenter::Triggle(EventKey::ShakeCamera, EventArg(0.1f));
    EXPECT_FALSE(first.IsActive()) << "the first shake is over";
    EXPECT_TRUE(cam->shaker_tweener.IsPlaying());
    // 1.3 s later the camera is back where it stood.
    for (int i = 0; i < 80; ++i) rt.Frame(1.0 / 60);
    EXPECT_FALSE(cam->shaker_tweener.IsActive());
    // Had the second shake started from a displaced position, the camera would come to rest off
    // its place.
    EXPECT_NEAR(t.localPosition().x, 0, 1e-5f);
    EXPECT_NEAR(t.localPosition().y, 0, 1e-5f);
    EXPECT_NEAR(t.localPosition().z, -10, 1e-5f);
}
