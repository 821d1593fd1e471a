// The panels that frame a level, through the whole program: the goal panel,
// the tip, the out-of-balls offer and its adverts, the failure panel with its
// heart, the success panel with its stars, frontier and save, and the
// victory sequence that opens it.
#include "engine/render/camera.hpp"
#include "engine/storage/preferences.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "src/core/tools.hpp"
#include "src/framework/game_entry.hpp"
#include "src/hud/failed_panel.hpp"
#include "src/hud/left_tip_panel.hpp"
#include "src/hud/my_camera.hpp"
#include "src/hud/no_bullet_panel.hpp"
#include "src/hud/success_panel.hpp"
#include "src/meta/bg_control.hpp"
#include "src/meta/change_scene_canvas2.hpp"
#include "src/meta/player_data_manager.hpp"
#include "tests/hud/hud_fixture.hpp"

namespace {
// The tests open the panels or raise the events themselves and never shoot, so this board only has
// to load. The second row is one ball shorter than the first.
constexpr const char* kBoard = R"(
  r   r   y   y   b   b   r   r   y   y   b
    r   y   y   b   b   r   r   y   y   b
)";
}  // namespace

class ResultPanelsTest : public HudTest {
protected:
    // Shows a panel directly, without the play that would lead to it, and gives it two frames
    // before looking it up. Returns null when the panel is missing or has no T, so callers that
    // use the pointer check it first.
    template <typename T>
    T* Open(PanelKey key, std::any payload = {}) {
        UIManager::Show(key, std::move(payload));
        app->Frames(2);
        engine::GameObject* go = UIManager::Get(key);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Sets the count and its time together, so that a new heart count is never paired with an old
    // time.
    static void Hearts(int n) {
        metatest::MetaApp::Record().heart_num = n;
        metatest::MetaApp::Record().last_heart_time = Tools::GetTimeSnamp();
    }
};

TEST_F(ResultPanelsTest, TheGoalPanelStartsTheLuckyBagExceptOnTheFirstStage) {
    for (int sub : {2, 1}) {
        // Play waits until the log holds an InitBullet delivery, so one left from the previous
        // round would satisfy that wait too early. Clearing also makes the InitFuDai counts below
        // belong to this round alone.
        log.clear();
        Play(Row(sub), kBoard);
        ASSERT_TRUE(app->RunUntil([] { return UIManager::IsOpen(PanelKey::GameTargetPanel); }, 60));
        const int64_t opened = app->rt().frameCount();
        EXPECT_EQ(metatest::MetaApp::TextOf("GameTargetPanel/trans_root/txt_target"), "1");
        EXPECT_TRUE(metatest::MetaApp::Find("GameTargetPanel/trans_root/obj_1_3"));
        ASSERT_TRUE(app->RunUntil([] { return !UIManager::IsOpen(PanelKey::GameTargetPanel); }, 120));
        // 2.3 * 0.5 * 60 is 69 frames, or 1.15 s, with two frames of tolerance for when the
        // opening and closing are noticed.
        EXPECT_NEAR(static_cast<double>(app->rt().frameCount() - opened), 2.3 * 0.5 * 60, 2);
        app->Frames(3);
        if (sub == 1) {
            EXPECT_EQ(Delivered(EventKey::InitFuDai), 0);
            EXPECT_TRUE(UIManager::IsOpen(PanelKey::XSYD_1_Panel)) << "the first tutorial hint instead";
        } else {
            EXPECT_EQ(Delivered(EventKey::InitFuDai), 1);
        }
    }
}

TEST_F(ResultPanelsTest, TheTipSlidesInAndOut) {
    Play(Row(), kBoard);
    // std::any keeps the exact type it is given, so the text is wrapped in std::string; a bare
    // literal would be stored as a const char*.
    auto* tip = Open<LeftTipPanel>(PanelKey::LeftTipPanel, std::string("Only 10 balls left!"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->txt_des->text, "Only 10 balls left!");
    app->Frames(40);
    // Sampled 42 frames after the tip was shown, while it rests in view. By frame 102 it must be
    // kSlide further left, and by frame 122 closed.
    const float in = tip->root->transform().localPosition().x;
    app->Frames(60);
    EXPECT_NEAR(tip->root->transform().localPosition().x, in - LeftTipPanel::kSlide, 0.01f) << "slid back";
    EXPECT_LT(in, 540) << "in view";
    app->Frames(20);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::LeftTipPanel));
}

TEST_F(ResultPanelsTest, TheOutOfBallsOfferGivesFiveBallsOnlyForAnEarnedAdvert) {
    Play(Row(), kBoard);
    // The goal panel stays up for about 69 frames, so 90 let it close before the offer opens.
    app->Frames(90);
    Open<NoBulletPanel>(PanelKey::NoBulletPanel);
    ASSERT_TRUE(UIManager::IsOpen(PanelKey::NoBulletPanel));
    EXPECT_EQ(app->Count({"game_addBall_show", R"(\"level\":\"6\",\"residual\":\"1\")"}), 1u);
    // Neither failure may close the offer or deliver the reward event; the player only gets a
    // message and can try again.
    for (CallBackStatus answer : {CallBackStatus::CALL_FALIED, CallBackStatus::CALL_LOADFALIED}) {
        PlatformInterface::simulatedAnswer = answer;
        app->Frames(30);
        ASSERT_TRUE(app->Click("NoBulletPanel/trans_root/btn_ok"));
        app->Frames(5);
        EXPECT_TRUE(UIManager::IsOpen(PanelKey::MsgPanel)) << static_cast<int>(answer);
        EXPECT_TRUE(UIManager::IsOpen(PanelKey::NoBulletPanel));
        EXPECT_EQ(Delivered(EventKey::NoBulletWatchVideoBack), 0);
        // Gives the message time to close, so that the next check for MsgPanel sees a new one and
        // not this one.
        app->Frames(130);
    }
    // Asked twice before an answer: the advert lock refuses the second at once.
    PlatformInterface::simulatedAnswer = CallBackStatus::CALL_SUCCESS;
    auto* offer = UIManager::Get(PanelKey::NoBulletPanel)->GetComponent<NoBulletPanel>();
    // The handler is called directly because both requests must fall in the same frame, before any
    // answer can arrive.
    offer->OnBtnOkClick();
    offer->OnBtnOkClick();
    EXPECT_EQ(app->Count({"platform_refused"}), 1u);
    app->Frames(3);
    EXPECT_TRUE(UIManager::IsOpen(PanelKey::MsgPanel));
    app->CloseAdvert();  // the first is watched to its end
    app->Frames(3);
    // Two requests but one reward: the refused one must not add a second delivery or a second five
    // balls.
    EXPECT_EQ(Delivered(EventKey::NoBulletWatchVideoBack), 1);
    EXPECT_EQ(Delivered(EventKey::ReInBullet), 1);
    EXPECT_EQ(EventRecord<ReInBulletData>(Of(EventKey::ReInBullet)[0]->arg)->count, 5);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::NoBulletPanel));
}

TEST_F(ResultPanelsTest, GivingUpBreaksAHeartAndRetryNeedsOneLeft) {
    Play(Row(), kBoard);
    app->Frames(90);
    // Set before the panel opens, since showing the failure panel is what takes the heart: 3
    // becomes 2.
    Hearts(3);
    Open<NoBulletPanel>(PanelKey::NoBulletPanel);
    app->Frames(30);
    ASSERT_TRUE(app->Click("NoBulletPanel/trans_root/btn_close"));
    app->Frames(20);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::NoBulletPanel));
    auto* failed = UIManager::Get(PanelKey::FailedPanel)
                       ? UIManager::Get(PanelKey::FailedPanel)->GetComponent<FailedPanel>()
                       : nullptr;
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(app->Count({"level_end", R"(\"level_name\":\"6\")"}), 1u);
    // A lost stage still sends level_end, but without the success_bool field.
    EXPECT_EQ(app->Count({"level_end", "success_bool"}), 0u) << "lost";
    EXPECT_EQ(app->Count({"game_lose", R"(\"level\":\"6\",\"residual\":\"1\")"}), 1u);
    // Hearts 1 and 2 full, heart 3 breaking, 2 left and saved.
    EXPECT_EQ(metatest::MetaApp::Record().heart_num, 2);
    EXPECT_GE(app->Count({"\"save\""}), 1u);
    // The record already says 2, yet three images are still full here, because the third changes
    // only when its breaking animation ends. After the 80 frames below, index 2 is empty and index
    // 1 still full.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(failed->img_stars[static_cast<size_t>(i)]->sprite(),
                  i < 3 ? failed->fall_heart : failed->empty_heart);
    app->Frames(80);
    EXPECT_EQ(failed->img_stars[2]->sprite(), failed->empty_heart);
    EXPECT_EQ(failed->img_stars[1]->sprite(), failed->fall_heart);

    // With no hearts left, retry goes through the refill panel; its success retries.
    Hearts(0);
    ASSERT_TRUE(app->Click("FailedPanel/trans_root/btn_back"));
    app->Frames(5);
    // The click alone must not restart the stage while the count is zero; the restart comes once
    // the advert has refilled the hearts.
    EXPECT_EQ(Delivered(EventKey::Restart), 0);
    ASSERT_TRUE(UIManager::IsOpen(PanelKey::AddHeartPanel));
    ASSERT_TRUE(app->ClickWhenReady("AddHeartPanel/trans_root/btn_ad"));
    app->CloseAdvert();
    ASSERT_TRUE(app->RunUntil([&] { return Delivered(EventKey::Restart) == 1; }, 300));
    // The refill sets all five hearts and the retry itself takes none.
    EXPECT_EQ(metatest::MetaApp::Record().heart_num, 5);
}

TEST_F(ResultPanelsTest, LeavingAfterAFailureWaitsForTheInterstitialThenGoesToTheMap) {
    Play(Row(), kBoard);
    app->Frames(90);
    Open<FailedPanel>(PanelKey::FailedPanel);
    app->Frames(30);
    // target_scene is static, so an older "1.main" would end the wait below before the button had
    // done anything.
    ChangeSceneCanvas2::target_scene.clear();
    ASSERT_TRUE(app->Click("FailedPanel/trans_root/btn_close"));
    EXPECT_EQ(app->Count({"ShowConfigAd", R"(\"mType\":3)"}), 1u);
    app->CloseAdvert();
    ASSERT_TRUE(app->RunUntil([] { return ChangeSceneCanvas2::target_scene == "1.main"; }, 60));
    // The answer came first.
    const auto answers = app->Lines({"OnVideoAdReward", R"(\"mType\":3,\"mStatus\":1)"});
    ASSERT_EQ(answers.size(), 1u);
    // The frame number starts at the tenth character of a trace line, and stoll stops at the first
    // character that is not a digit.
    EXPECT_LE(std::stoll(answers[0].substr(9)), app->rt().frameCount());
}

TEST_F(ResultPanelsTest, ASuccessStoresTheResultMovesTheFrontierAndSaves) {
    struct Case {
        int frontierLevel, frontierSub, score;
        int expectLevel, expectSub, stars;
    };
    // Thresholds 100, 200, 300; the stage played is 1-6.
    bool secondStar = false;  // stars once earned are kept
    // The first case wins the frontier stage: 250 passes 100 and 200 but not 300, so two stars,
    // and 1-6 moves to 1-7. The second replays an old stage with the frontier at 3-2, which stays
    // put. The third shows that a win with no star (50) still moves the frontier.
    for (Case c : {Case{1, 6, 250, 1, 7, 2}, Case{3, 2, 320, 3, 2, 3}, Case{1, 6, 50, 1, 7, 0}}) {
        log.clear();
        // Count searches the whole trace, so the exact counts below need it emptied for each case.
        app->trace.clear();
        metatest::MetaApp::Record().unlock_level = c.frontierLevel;
        metatest::MetaApp::Record().unlock_sublevel = c.frontierSub;
        Play(Row(), kBoard);
        // The vibrations counted below depend on this switch being on.
        GameService::Instance()->ZhenDongOn = true;
        // Set after Play, which calls GlobalData::Clear, and before the panel opens; the value
        // comes back as the ball field of game_victory.
        GlobalData::RemanentBalls = 4;
        Score(c.score);
        auto* panel = Open<SuccessPanel>(PanelKey::SuccessPanel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(metatest::MetaApp::Record().unlock_level, c.expectLevel);
        EXPECT_EQ(metatest::MetaApp::Record().unlock_sublevel, c.expectSub);
        // True only when the stage played was the frontier itself; of the three cases, the one at
        // 3-2 leaves it false.
        EXPECT_EQ(GlobalData::is_unlock_new_level, c.frontierSub == 6);
        const OneLevel stored = metatest::MetaApp::Record().GetLevelData(1, 6);
        // The stored score is that of the latest win, even a lower one: the third case leaves 50
        // where 320 stood. The stars behave differently and are kept.
        EXPECT_EQ(stored.score, c.score);
        secondStar = secondStar || c.stars >= 2;
        EXPECT_EQ(stored.star_2, secondStar);
        EXPECT_GE(app->Count({"\"save\""}), 1u);
        // The event reports the stars of this win, not the stored ones, so the third case sends 0
        // although the record keeps its second star.
        EXPECT_EQ(app->Count({"game_victory", "\\\"star\\\":\\\"" + std::to_string(c.stars) + "\\\"",
                              R"(\"repetition\":\"0\",\"ball\":\"4\",\"time\":)"}),
                  1u);
        app->Frames(150);  // every star in, 0.5 s apart
        EXPECT_EQ(panel->txt_score->text, "Level 6");
        EXPECT_EQ(panel->txt_total->text, std::to_string(c.score));
        // Each star earned vibrates once with its own length, so the three counts show exactly
        // which stars came in.
        EXPECT_EQ(app->Count({"vibrate", R"("time":33)"}), c.stars >= 1 ? 1u : 0u);
        EXPECT_EQ(app->Count({"vibrate", R"("time":66)"}), c.stars >= 2 ? 1u : 0u);
        EXPECT_EQ(app->Count({"vibrate", R"("time":100)"}), c.stars >= 3 ? 1u : 0u);
        EXPECT_FLOAT_EQ(panel->star_2->color.a, c.stars >= 2 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(panel->star_3->color.a, c.stars >= 3 ? 1.0f : 0.0f);
        UIManager::Hide(PanelKey::SuccessPanel);
    }
    // The last frontier sub-level of a level opens the next level.
    metatest::MetaApp::Record().unlock_level = 1;
    metatest::MetaApp::Record().unlock_sublevel = 15;
    // The stage played has to match the frontier for it to move. Each level has 15 sub-levels, so
    // 1-15 leads to 2-1.
    GlobalData::set_sub_level(15);
    Open<SuccessPanel>(PanelKey::SuccessPanel);
    EXPECT_EQ(metatest::MetaApp::Record().unlock_level, 2);
    EXPECT_EQ(metatest::MetaApp::Record().unlock_sublevel, 1);
}

TEST_F(ResultPanelsTest, TheFirstThreeStarWinOfTheThirdStageAsksForARatingOnce) {
    for (int round = 0; round < 2; ++round) {
        Play(Row(3), kBoard);
        // 400 is above the third threshold of 300, so both rounds win three stars and differ only
        // in whether the prompt was shown before.
        Score(400);
        auto* panel = Open<SuccessPanel>(PanelKey::SuccessPanel);
        ASSERT_NE(panel, nullptr);
        // In the first round the button stays locked while the stars come in; in the second,
        // nothing holds it back.
        EXPECT_EQ(panel->btn_back->IsInteractable(), round == 1) << "held until the prompt";
        app->Frames(150);
        EXPECT_TRUE(panel->btn_back->IsInteractable());
        EXPECT_EQ(engine::GameObject::Find("RatePanel") != nullptr, round == 0);
        // The stored flag outlives the reload of the stage, and it is what keeps the prompt away
        // in the second round.
        EXPECT_EQ(engine::Preferences::GetInt("Rate", 0), 1);
        // Removed by hand, or the search in the second round could find the first round's prompt.
        if (auto* rate = engine::GameObject::Find("RatePanel")) engine::Object::Destroy(rate);
        UIManager::Hide(PanelKey::SuccessPanel);
        app->Frames(2);
    }
    // Continue: the success interstitial, then the map.
    Open<SuccessPanel>(PanelKey::SuccessPanel);
    app->Frames(150);
    ChangeSceneCanvas2::target_scene.clear();
    ASSERT_TRUE(app->Click("SuccessPanel/trans_root/btn_back"));
    // The earlier rounds hid the panel without pressing continue, so this is the only request in
    // the trace.
    EXPECT_EQ(app->Count({"ShowConfigAd", R"(\"mType\":3)"}), 1u);
    app->CloseAdvert();
    EXPECT_EQ(ChangeSceneCanvas2::target_scene, "1.main");
}

TEST_F(ResultPanelsTest, TheVictoryRaisesTheCameraOpensTheSuccessPanelAndSendsFireworks) {
    Play(Row(), kBoard);
    app->Frames(90);
    engine::Camera* cam = engine::Camera::main();
    auto* my = cam->GetComponent<MyCamera>();
    ASSERT_NE(my, nullptr);
    ASSERT_TRUE(my->bg);
    EXPECT_FLOAT_EQ(my->bg->offset, 10) << "9:16";
    // Raises the victory event directly, so the sequence runs without the goal being met by play.
    Eventcenter::Triggle(EventKey::GameCompleted_UpCamera);
    app->Frames(1);
    EXPECT_FALSE(hud->gameObject()->activeSelf()) << "the HUD hides";
    EXPECT_NE(engine::GameObject::Find("Main Camera/eff_气球"), nullptr) << "the balloon rides with the camera";
    app->Frames(45);
    // 46 frames after the event the camera has finished its rise of 20 units but the panel is
    // still closed; 20 frames later it is open. The rise must therefore end before the panel
    // appears.
    EXPECT_NEAR(cam->transform().localPosition().y, 20, 1e-3f);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::SuccessPanel));
    app->Frames(20);
    EXPECT_TRUE(UIManager::IsOpen(PanelKey::SuccessPanel));
    int fireworks = 0;
    // Both fireworks have the same name and Find returns a single object, so the camera's children
    // are counted instead.
    for (int i = 0; i < cam->transform().childCount(); ++i)
        fireworks += cam->transform().GetChild(i)->gameObject()->name == "eff_yanhua";
    EXPECT_EQ(fireworks, 2) << "two at once, every 0.5 s";
    // Ten pairs at 0.5 s apart take 5 s, which is 300 frames.
    app->Frames(5 * 60);
    EXPECT_EQ(engine::GameObject::Find("Main Camera/eff_气球"), nullptr) << "the balloon goes after the tenth pair";
}
