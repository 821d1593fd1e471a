// A stage lost through the whole program, shot by taps as a player would:
// two blue shots under a row of red (with a cat to free) erase nothing, the balls run out and the
// out-of-balls offer opens. An earned advert gives five more balls and
// whitens the greyed board; declining it breaks a heart on the failure
// panel, and retry reloads the stage (through the heart refill with none left).
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "src/hud/failed_panel.hpp"
#include "src/shooter/bullet_control.hpp"
#include "tests/hud/hud_fixture.hpp"

namespace {
// A cat to free keeps the goal unmet.
constexpr const char* kRedRow = R"(
  r   r   r   C   r   r   r   r   r   r   r
)";

engine::Color CellColour(engine::Vec3Int c) {
    engine::GameObject* go = GamePlay::Instance->map->GetInstantiatedObject(c);
    auto sprites =
        go ? go->GetComponentsInChildren<engine::SpriteRenderer>(true) : std::vector<engine::SpriteRenderer*>{};
    return sprites.empty() ? engine::Color::Clear() : sprites.front()->color;
}
}  // namespace

class LostStageTest : public HudTest {
protected:
    // Two shots, blue only, under a row of red.
    void PlayLost() {
        Level row = Row();
        row.Bullet = 2;
        row.Random = 1;
        row.Queue = "3";
        row.Colour = "1:3";
        Play(row, kRedRow);
    }
    // A tap straight above the launcher: a shot straight up.
    void ShootUp() {
        ASSERT_TRUE(app->RunUntil([] { return BulletControl::Instance->canshoot; }, 600))
            << "the shooter never got ready";
        engine::Camera* cam = engine::Camera::main();
        const engine::Vec3 s = cam->WorldToScreenPoint({BulletControl::first_bullet_pos.x, 0, 0});
        const engine::Vec2 at{s.x, s.y};
        ASSERT_TRUE(app->RunUntil(
            [&] {
                engine::GameObject* top = engine::ui::EventSystem::RaycastTop(at);
                return top && top->name == "drag";  // nothing covers the input surface
            },
            600));
        app->Tap(at);
    }
    void RunOut() {
        ShootUp();
        ShootUp();
        ASSERT_TRUE(app->RunUntil([] { return UIManager::IsOpen(PanelKey::NoBulletPanel); }, 600)) << "no offer";
        app->Frames(30);  // the board greys row by row
    }
};

TEST_F(LostStageTest, AnEarnedAdvertGivesFiveBallsAndWhitensTheBoard) {
    PlayLost();
    RunOut();
    EXPECT_EQ(hud->txt_bull_num->text, "0");
    EXPECT_EQ(Delivered(EventKey::MapToGrey), 1);
    EXPECT_EQ(CellColour({0, 10, 0}), (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "greyed";
    // Not ready, failed: the offer stays; then the advert is watched.
    for (CallBackStatus answer : {CallBackStatus::CALL_LOADFALIED, CallBackStatus::CALL_FALIED}) {
        PlatformInterface::simulatedAnswer = answer;
        ASSERT_TRUE(app->ClickWhenReady("NoBulletPanel/trans_root/btn_ok"));
        app->Frames(5);
        EXPECT_EQ(metatest::MetaApp::TextOf("MsgPanel/toast/messageText"), "AD Loading...");
        EXPECT_TRUE(UIManager::IsOpen(PanelKey::NoBulletPanel));
        app->Frames(130);
    }
    PlatformInterface::simulatedAnswer = CallBackStatus::CALL_SUCCESS;
    ASSERT_TRUE(app->ClickWhenReady("NoBulletPanel/trans_root/btn_ok"));
    app->CloseAdvert();
    ASSERT_TRUE(app->RunUntil([&] { return Delivered(EventKey::ReInBullet) == 1; }, 60));
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::NoBulletPanel));
    EXPECT_EQ(hud->txt_bull_num->text, "5");
    app->Frames(60);  // the whitening sweep, row by row from the top
    EXPECT_EQ(CellColour({0, 10, 0}), engine::Color::White());
    EXPECT_EQ(metatest::MetaApp::Record().heart_num, 5) << "no heart is lost";
    ShootUp();  // play goes on
    ASSERT_TRUE(app->RunUntil([&] { return hud->txt_bull_num->text == "4"; }, 60));
}

TEST_F(LostStageTest, DecliningBreaksAHeartAndRetryReloadsTheStage) {
    PlayLost();
    RunOut();
    app->Frames(30);
    ASSERT_TRUE(app->Click("NoBulletPanel/trans_root/btn_close"));
    ASSERT_TRUE(app->RunUntil([] { return UIManager::IsOpen(PanelKey::FailedPanel); }, 60));
    EXPECT_EQ(metatest::MetaApp::Record().heart_num, 4);
    EXPECT_GE(app->Count({"\"save\""}), 1u);
    EXPECT_EQ(app->Count({"game_lose", R"(\"level\":\"6\",\"residual\":)"}), 1u);
    const int32_t before = GamePlay::Instance->GetInstanceID();
    app->Frames(30);  // the panel has popped in
    ASSERT_TRUE(app->Click("FailedPanel/trans_root/btn_back"));
    ASSERT_TRUE(app->RunUntil([&] { return GamePlay::Instance && GamePlay::Instance->GetInstanceID() != before; }, 300))
        << "the stage reloads";
    EXPECT_EQ(metatest::MetaApp::Record().heart_num, 4) << "the retry costs the heart already broken, no other";

    // Lost again with the last heart: retry goes through the heart refill.
    log.clear();
    metatest::MetaApp::Record().heart_num = 1;
    RunOut();
    app->Frames(30);
    ASSERT_TRUE(app->Click("NoBulletPanel/trans_root/btn_close"));
    ASSERT_TRUE(app->RunUntil([] { return UIManager::IsOpen(PanelKey::FailedPanel); }, 60));
    EXPECT_EQ(metatest::MetaApp::Record().heart_num, 0);
    app->Frames(30);
    ASSERT_TRUE(app->Click("FailedPanel/trans_root/btn_back"));
    app->Frames(5);
    EXPECT_TRUE(UIManager::IsOpen(PanelKey::AddHeartPanel));
    EXPECT_EQ(Delivered(EventKey::Restart), 0);
}
