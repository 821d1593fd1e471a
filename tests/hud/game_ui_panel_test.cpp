// The level HUD through the whole program: score and stars, the goal
// counter and balls left, the charge meter, the fades while aiming, the
// floating texts' pool and the level-start report.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/platform/script_click.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_rasterizer.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "src/core/tb_level.hpp"
#include "src/hud/my_camera.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/play/goal_marks.hpp"
#include "tests/hud/hud_fixture.hpp"

namespace {
// Plain board for the tests that drive the HUD by events and clicks instead of by shots. It holds
// no C cell, so the goal count moves only when a test raises the event itself.
constexpr const char* kBoard = R"(
  r   r   y   y   b   b   r   r   y   y   b
    r   y   y   b   b   r   r   y   y   b
)";

// Counts the players in the manager's pool that hold this clip and are sounding, so the same clip
// started twice gives 2. Without an audio manager the result is 0.
int Playing(const AudioCenter::Clip& clip) {
    int n = 0;
    if (AudioManager::Am)
        for (engine::AudioSource* s : AudioManager::Am->soundPlayer) n += s->clip == clip && s->isPlaying();
    return n;
}

// The comparisons are strict, so boxes that only share an edge do not overlap: 0 to 10 and 10 to
// 20 fail 10 < 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

float LocalX(const engine::Ref<engine::GameObject>& go) { return go->transform().localPosition().x; }
}  // namespace

TEST_F(HudTest, StarMarkersSitByTheirThresholdsAndOneScoreCanEarnTwoStars) {
    Level row = Row();
    row.Star1 = 1000;
    row.Star2 = 2000;
    row.Star3 = 4000;
    Play(row, kBoard);
    // The positions fit a track from -139 to 139 that ends at the third threshold: 1000 of 4000 is
    // a quarter, and -139 + 278 / 4 is -69.5. In the same way 2000 lands on 0 and 4000 on 139.
    EXPECT_FLOAT_EQ(LocalX(hud->obj_star_1), -69.5f);
    EXPECT_FLOAT_EQ(LocalX(hud->obj_star_2), 0);
    EXPECT_FLOAT_EQ(LocalX(hud->obj_star_3), 139);
    EXPECT_EQ(hud->txt_star_1->text, "1,000");
    EXPECT_EQ(hud->txt_star_3->text, "4,000");
    // The level data sits in the report as JSON inside a string, so its quotes are escaped, and
    // the raw literal has to spell out the backslashes.
    EXPECT_EQ(app->Count({"game_start", R"(\"level\":\"6\",\"buff_id\":\"\",\"buff_num\":\"0\")"}), 1u);

    Score(900);
    EXPECT_FALSE(GlobalData::leveldata->star_1);
    Score(1600);  // 2500: past the first two thresholds at once
    EXPECT_EQ(Score(), 2500);
    EXPECT_TRUE(GlobalData::leveldata->star_1);
    EXPECT_TRUE(GlobalData::leveldata->star_2);
    EXPECT_FALSE(GlobalData::leveldata->star_3);
    EXPECT_TRUE(hud->img_star_1->gameObject()->activeSelf());
    EXPECT_TRUE(hud->img_star_2->gameObject()->activeSelf());
    EXPECT_FALSE(hud->img_star_3->gameObject()->activeSelf());
    // Both stars come from a single score, so the clip must be sounding on two players at the same
    // moment.
    EXPECT_EQ(Playing(AudioCenter::self()->ac_获得星星1), 2) << "one sound per star";
    EXPECT_EQ(hud->txt_score->text, "2,500");
    // The bar is measured against the third threshold: 2500 / 4000 is 0.625.
    EXPECT_FLOAT_EQ(hud->slider_star->value(), 2500.0f / 4000);
    EXPECT_EQ(app->Count({"hud_score", R"("score":2500)"}), 1u);
    Score(10);  // no star is earned twice
    EXPECT_EQ(Playing(AudioCenter::self()->ac_获得星星1), 2);
}

// Every row of the shipped level table, and sets closer than any of them:
// no two threshold labels overlap on the screen, at 9:16 and 9:21.
TEST_F(HudTest, StarLabelsNeverOverlapAtAnyThresholdSetOfTheTable) {
    // The table is binary data, so it is opened in binary mode to keep the bytes from being
    // translated on the way in.
    std::ifstream in(std::filesystem::path(HEXPOP_GEN_ASSETS) / "luban" / "outputData" / "game_tblevel",
                     std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const TbLevel table(bytes, "game_tblevel");
    std::vector<std::array<int32_t, 3>> sets;
    for (const TbLevel::Row& r : table.DataList()) sets.push_back({r->Star1, r->Star2, r->Star3});
    // A table read short would let the overlap loop pass after checking very little.
    ASSERT_GT(sets.size(), 50u);
    // Hand-made extremes: thresholds nearly or exactly equal, two crowded at one end of the bar,
    // very small numbers, and labels as wide as 100,000.
    for (std::array<int32_t, 3> close : std::initializer_list<std::array<int32_t, 3>>{{1000, 1010, 1020},
                                                                                      {4990, 4995, 5000},
                                                                                      {5000, 5000, 5000},
                                                                                      {100, 4900, 5000},
                                                                                      {2500, 2600, 5000},
                                                                                      {1, 2, 3},
                                                                                      {99999, 100000, 100000}})
        sets.push_back(close);
    for (engine::Vec2 screen : {engine::Vec2{540, 960}, engine::Vec2{540, 1260}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.y)));
        // The resolution is set before Play so that the level's HUD is built for this screen.
        engine::Screen::SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Play(Row(), kBoard);
        // PreferredSize is in canvas units while position() is in screen pixels; the scale factor
        // brings both into pixels.
        const float scale = hud->gameObject()->GetComponentInParent<engine::ui::Canvas>()->scaleFactor();
        for (const std::array<int32_t, 3>& set : sets) {
            Level row = Row();
            row.Star1 = set[0];
            row.Star2 = set[1];
            row.Star3 = set[2];
            // Swapping the level row and placing the markers again tries a threshold set without
            // starting a whole level for each one.
            hud->mapEntity = std::make_shared<const Level>(row);
            hud->PlaceStarMarkers();
            engine::ui::Text* texts[3] = {hud->txt_star_1.Get(), hud->txt_star_2.Get(), hud->txt_star_3.Get()};
            engine::Rect rects[3];
            for (int k = 0; k < 3; ++k) {
                const engine::Vec3 c = texts[k]->transform().position();  // screen pixels
                const engine::Vec2 size = texts[k]->PreferredSize() * scale;
                // The box is built around the label's position as its centre, so the corner is
                // half the size to the left and below.
                rects[k] = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
            }
            for (int a = 0; a < 3; ++a)
                for (int b = a + 1; b < 3; ++b)
                    EXPECT_FALSE(Overlap(rects[a], rects[b]))
                        << set[0] << "/" << set[1] << "/" << set[2] << ": labels " << a + 1 << " and " << b + 1;
        }
    }
    // The resolution is global, so it goes back to the size the other tests expect.
    engine::Screen::SetResolution(540, 960);
}

TEST_F(HudTest, TheHudAddsEveryScoreOfAShotWithItsCombo) {
    Play(Row(), R"(
      y   y   y   y   y   y   y   y   y   y   y
        r   r   y   y   y   C   y   b   b   y
    )");
    // Two erasing shots in a row: three reds at combo 1 (8 + 2 each), then
    // three blues at combo 2 (8 + 4 each).
    ShootAt(1, {-5, 9, 0});
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(Score(), 3 * 10);
    ShootAt(3, {3, 9, 0});
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(Score(), 3 * 10 + 3 * 12);
    EXPECT_EQ(hud->txt_score->text, "66");
    EXPECT_EQ(Delivered(EventKey::PeatEnergyAdd), 2);
    // Each erasing shot adds one step of nine to the meter.
    EXPECT_FLOAT_EQ(hud->PeatValue(), 2.0f / 9);
}

TEST_F(HudTest, GoalCounterAndBallsLeftShowWhatTheyAreSent) {
    Play(Row(), kBoard);
    EXPECT_EQ(hud->txt_cat->text, "0/1");
    Eventcenter::Triggle(EventKey::CatNumAddOne);
    app->Frames(1);
    EXPECT_EQ(hud->txt_cat->text, "1/1");
    for (int n : {20, 10, 1, 0}) {
        // The number must be an int32_t because event arguments are read back by exact type. No
        // frame runs before the check, so the label has to change inside the event call.
        Eventcenter::Triggle(EventKey::BullNumChange, EventArg(int32_t{n}));
        EXPECT_EQ(hud->txt_bull_num->text, std::to_string(n));
    }
}

// The last three shots: the number turns red and pulses; shots added back
// (the out-of-balls offer's five) bring back its colour and size.
TEST_F(HudTest, TheShotsLeftNumberWarnsInTheLastThreeShots) {
    Play(Row(), kBoard);
    engine::ui::Text& number = *hud->txt_bull_num;
    auto send = [&](int n) {
        Eventcenter::Triggle(EventKey::BullNumChange, EventArg(int32_t{n}));
        app->Frames(1);
    };
    // Over 40 frames (more than one beat): the largest scale the number takes.
    auto peak = [&] {
        float most = 0;
        for (int i = 0; i < 40; ++i) {
            app->Frames(1);
            most = std::max(most, number.transform().localScale().x);
        }
        return most;
    };
    send(4);
    // The label's normal colour is taken while four shots are left, before the warning starts;
    // everything below compares against it.
    const engine::Color own = number.color;
    EXPECT_FLOAT_EQ(peak(), 1.0f);
    const AudioCenter::Clip& warning = AudioCenter::self()->ac_最后几球;
    EXPECT_EQ(Playing(warning), 0);
    // Zero is part of the warning too, so the range is 0 to 3. The sound is expected only at 3,
    // where the warning begins.
    for (int n : {3, 2, 0}) {
        send(n);
        // It sounds as the warning starts (0.7 s), not again on each shot.
        EXPECT_EQ(Playing(warning), n == 3 ? 1 : 0) << n;
        EXPECT_NE(number.color, own) << n;
        EXPECT_GT(number.color.r, 2 * number.color.g) << n;  // red
        EXPECT_GT(peak(), 1.1f) << n;
    }
    // Five is above the limit, so the warning must end completely: colour back, and no beat left
    // in the scale.
    send(5);
    EXPECT_EQ(number.color, own);
    EXPECT_FLOAT_EQ(peak(), 1.0f);
}

TEST_F(HudTest, TheMeterFillsOnlyWithNineErasingShotsInARowAndStaysFull) {
    Play(Row(), kBoard);
    // A frame runs after every event, so the steps arrive one by one as separate shots would.
    auto raise = [&](EventKey k, int times) {
        for (int i = 0; i < times; ++i) {
            Eventcenter::Triggle(k);
            app->Frames(1);
        }
    };
    EXPECT_FLOAT_EQ(hud->PeatValue(), 0);
    raise(EventKey::PeatEnergyAdd, 8);
    raise(EventKey::PeatEnergyClean, 1);
    raise(EventKey::PeatEnergyAdd, 1);
    // Eight steps, a clean and one more give 1/9. Had the clean not emptied the meter, this would
    // be 9/9.
    EXPECT_FLOAT_EQ(hud->PeatValue(), 1.0f / 9);
    raise(EventKey::PeatEnergyClean, 1);
    raise(EventKey::PeatEnergyAdd, 9);
    EXPECT_FLOAT_EQ(hud->PeatValue(), 1);
    EXPECT_TRUE(hud->peat_shanguang->activeSelf());
    EXPECT_EQ(Playing(AudioCenter::self()->ac_宠物能量满值), 1);
    raise(EventKey::PeatEnergyClean, 1);
    EXPECT_FLOAT_EQ(hud->PeatValue(), 1) << "a shot that erases nothing leaves a full meter full";
    app->Frames(20);
    // PeatValue is the meter's logical level and the slider is what the player sees. After 20
    // frames the slider must show the full level as well.
    EXPECT_FLOAT_EQ(hud->slider_peat->value(), 1);
}

TEST_F(HudTest, AFullMeterOnTheMeterTutorialAlwaysGivesTheBomb) {
    // Row 5 is the level that runs the meter tutorial; the other tests take the default row.
    Play(Row(5), kBoard);
    EXPECT_FLOAT_EQ(LocalX(hud->peat_root), GameUIPanel::kPeatHiddenX) << "waits off screen";
    EXPECT_TRUE(hud->yd_mask->activeSelf());
    EXPECT_FALSE(hud->ydjt->activeSelf());
    EXPECT_FLOAT_EQ(hud->PeatValue(), 1) << "the tutorial's meter starts full";
    // The goal panel closes, the lucky bag (none) ends with GameInited: the
    // meter slides in, then the hint shows.
    ASSERT_TRUE(app->RunUntil([&] { return hud->ydjt->activeSelf(); }, 300));
    EXPECT_EQ(Delivered(EventKey::GameInited), 1);
    EXPECT_FLOAT_EQ(LocalX(hud->peat_root), GameUIPanel::kPeatHomeX);
    ASSERT_TRUE(app->Click("GameUIPanel/peat_root/btn_peat"));
    EXPECT_FALSE(hud->yd_mask->activeSelf());
    // The press empties the meter and announces the change at once, while ChangeBullet follows
    // some frames later and is waited for below.
    EXPECT_EQ(Delivered(EventKey::PrepareChangeBullet), 1);
    EXPECT_FLOAT_EQ(hud->PeatValue(), 0);
    ASSERT_TRUE(app->RunUntil([&] { return Delivered(EventKey::ChangeBullet) > 0; }, 120));
    // 16 is the id of the bomb. An ordinary full meter may give 16, 30 or 31, as the advert test
    // shows, but the tutorial must give this one.
    EXPECT_EQ(*EventArgAs<int32_t>(Of(EventKey::ChangeBullet)[0]->arg), 16);
    EXPECT_EQ(app->Count({"step15"}), 1u);
}

TEST_F(HudTest, APressOnAMeterNotFullOffersTheAdvertAndItsRewardFillsIt) {
    Play(Row(), kBoard);
    // Gives the meter time to slide in before it is clicked.
    app->Frames(90);
    // Success comes last because it closes the offer and fills the meter. Both failures must leave
    // the offer open for the next try.
    for (CallBackStatus answer :
         {CallBackStatus::CALL_FALIED, CallBackStatus::CALL_LOADFALIED, CallBackStatus::CALL_SUCCESS}) {
        PlatformInterface::simulatedAnswer = answer;
        // Only the first round presses the meter; after a failed answer the panel is still open
        // and its button is pressed again.
        if (!UIManager::IsOpen(PanelKey::ChargePropPanel)) {
            ASSERT_TRUE(app->Click("GameUIPanel/peat_root/btn_peat"));
            app->Frames(30);
        }
        ASSERT_TRUE(UIManager::IsOpen(PanelKey::ChargePropPanel));
        EXPECT_FLOAT_EQ(hud->PeatValue(), 0) << "a press on a meter that is not full never changes the ball";
        ASSERT_TRUE(app->Click("ChargePropPanel/trans_root/btn_get"));
        app->Frames(answer == CallBackStatus::CALL_SUCCESS ? 30 : 5);
        // A successful answer shows an advert that has to be closed before the reward is given, so
        // this path gets more frames first.
        if (answer == CallBackStatus::CALL_SUCCESS) app->CloseAdvert();
        app->Frames(30);
        if (answer != CallBackStatus::CALL_SUCCESS) {
            EXPECT_TRUE(UIManager::IsOpen(PanelKey::MsgPanel)) << static_cast<int>(answer);
            EXPECT_EQ(metatest::MetaApp::TextOf("MsgPanel/toast/messageText"), "AD Loading...");
            EXPECT_TRUE(UIManager::IsOpen(PanelKey::ChargePropPanel)) << "the offer stays";
            app->Frames(150);  // the message goes
        }
    }
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::ChargePropPanel));
    // Three presses on the offer's button but one reward: the failed answers must not charge the
    // meter.
    EXPECT_EQ(Delivered(EventKey::ChargePeatEnergy), 1);
    // The reward is worth ten steps of nine, so PeatValue can go above 1. Code that tests for a
    // full meter must compare with at least 1 and not with equality.
    EXPECT_FLOAT_EQ(hud->PeatValue(), 10.0f / 9);
    EXPECT_TRUE(GamePlay::Instance->haveWatchPropsAd);
    EXPECT_EQ(app->Count({"game_prop_show", R"(\"level\":\"6\",\"residual\":\"1\")"}), 1u);
    // Used now, the meter reports the advert's prop.
    ASSERT_TRUE(app->Click("GameUIPanel/peat_root/btn_peat"));
    ASSERT_TRUE(app->RunUntil([&] { return Delivered(EventKey::ChangeBullet) > 0; }, 120));
    const int32_t id = *EventArgAs<int32_t>(Of(EventKey::ChangeBullet)[0]->arg);
    // The prop is one of three, so the test accepts each and derives the reported id from its
    // place: ball 16 is prop 2001, 30 is 2002 and 31 is 2003. Any other ball gives -1 and stops
    // the test.
    const int index = id == 16 ? 0 : id == 30 ? 1 : id == 31 ? 2 : -1;
    ASSERT_GE(index, 0) << id;
    EXPECT_EQ(app->Count({"game_prop_use", "\\\"prop_id\\\":\\\"" + std::to_string(2001 + index) + "\\\""}), 1u);
    // Using the prop clears the mark, so the next full meter is not reported as the advert's.
    EXPECT_FALSE(GamePlay::Instance->haveWatchPropsAd);
}

TEST_F(HudTest, AimingLowFadesTheMeterAndABoardUnderTheHeaderFadesTheHeader) {
    Play(Row(), kBoard);
    app->Frames(90);
    Eventcenter::Triggle(EventKey::PeatEnergyAdd);
    // Sends an aiming path whose second point, the first hit, has the given height. The meter
    // fades at -3.5 and not at -2.9, so the limit lies between the two.
    auto aim = [](float firstHitY) {
        auto data = std::make_shared<PrepareData>();
        data->id = 1;
        data->poss = {{0, -7.4f, 0}, {2, firstHitY, 0}, {4, 3, 0}};
        Eventcenter::Triggle(EventKey::PrepareShoot, EventArg(data));
    };
    aim(-3.5f);
    EXPECT_FALSE(hud->PeatTouchable());
    for (auto& g : hud->peat_graph) {
        EXPECT_FLOAT_EQ(g->color.a, 0.5f);
        EXPECT_FALSE(g->raycastTarget);
    }
    // Fading also takes the graphics out of the raycast, so a click in the meter's place finds no
    // button while the player aims there.
    EXPECT_EQ(engine::ScriptClick::FindTarget("btn_peat"), nullptr) << "the meter cannot be pressed";
    for (auto& g : hud->head_graph) EXPECT_FLOAT_EQ(g->color.a, 1) << "the board's top is below the safe top";
    aim(-2.9f);
    EXPECT_TRUE(hud->PeatTouchable());
    // The board rises (rows below row 0): its top passes the safe top and the header fades.
    GamePlay::Instance->root_rans->transform().SetLocalPosition({0, GamePlay::Instance->rooty + 2, 0});
    // Aiming is sent again because the header's fade is checked when the event arrives, not when
    // the board moves.
    aim(-3.5f);
    for (auto& g : hud->head_graph) EXPECT_FLOAT_EQ(g->color.a, 0.5f);
    // The event without an argument means that aiming has ended, which must undo both fades.
    Eventcenter::Triggle(EventKey::PrepareShoot);  // released
    app->Frames(1);
    EXPECT_TRUE(hud->PeatTouchable());
    for (auto& g : hud->peat_graph) EXPECT_FLOAT_EQ(g->color.a, 1);
    for (auto& g : hud->head_graph) EXPECT_FLOAT_EQ(g->color.a, 1);
    EXPECT_NE(engine::ScriptClick::FindTarget("btn_peat"), nullptr);
}

TEST_F(HudTest, FloatingTextsRiseFadeAndGoBackToThePool) {
    Play(Row(), kBoard);
    // Forty floats at once, from x -4 to 3.8 in steps of 0.2, with combos running 1 to 7. All are
    // in use, so the pool stays empty until they finish.
    for (int i = 0; i < 40; ++i) Score(8, {-4.0f + 0.2f * static_cast<float>(i), 2, 0}, 1 + i % 7);
    EXPECT_TRUE(hud->ScoreTextPool.empty());
    app->Frames(60);  // 1 s in: still shown
    EXPECT_TRUE(hud->ScoreTextPool.empty());
    app->Frames(20);  // past 1.3 s: risen, faded, back in the pool
    // Exactly 40 must come back: fewer would mean a text lost, more would mean one returned twice.
    EXPECT_EQ(hud->ScoreTextPool.size(), 40u);
    Score(8);
    EXPECT_EQ(hud->ScoreTextPool.size(), 39u) << "reused, not made anew";
    // The "+3" of the lucky bag floats in green without adding score.
    auto text = std::make_shared<ShowScoreData>();
    text->pos = {1.5f, -7, 0};
    text->text = "+3";
    const int32_t before = Score();
    Eventcenter::Triggle(EventKey::ShowText, EventArg(text));
    EXPECT_EQ(Score(), before);
    // The lucky bag's text draws on the same pool as the scores, so one more is out.
    EXPECT_EQ(hud->ScoreTextPool.size(), 38u);
}

TEST_F(HudTest, OnEveryScreenShapeTheHeaderClearsTheBoardAndTheMeterStandsByTheLauncher) {
    struct Case {
        int w, h, notch;
    } cases[] = {{540, 960, 0}, {540, 960, 44}, {540, 1260, 0}, {540, 1260, 88}};
    for (Case c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + " notch " + std::to_string(c.notch));
        engine::Screen::SetResolution(c.w, c.h);
        // The last inset is the one at the top of the screen, as the check against the height less
        // the notch shows.
        engine::Screen::SetSafeAreaInsets({0, 0, 0, c.notch});
        Play(Row(), kBoard);
        app->Frames(90);  // the board and the meter have moved in
        engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        engine::Vec2 header[4];
        // Corner 0 is the bottom left and corner 1 the top left, so header[0].y is the header's
        // lower edge and header[1].y its upper edge. Screen y grows upward.
        engine::ui::RectOf(hud->header_down.Get())->GetWorldCorners(header);
        // Both start beyond any real value, on the wrong side, so the first cell replaces them.
        float boardTop = -1e9f, boardBottom = 1e9f;
        for (engine::Vec3Int cell : GamePlay::Instance->map->GetUsedCells()) {
            const float y = GamePlay::Instance->map->GetInstantiatedObject(cell)->transform().position().y;
            // The ball's radius is added to its centre before converting, so the comparison uses
            // the visible edge of the ball.
            boardTop = std::max(boardTop, cam->WorldToScreenPoint({0, y + TileTemplates::kBallRadius, 0}).y);
            boardBottom = std::min(boardBottom, cam->WorldToScreenPoint({0, y - TileTemplates::kBallRadius, 0}).y);
        }
        EXPECT_LE(header[1].y, static_cast<float>(c.h - c.notch) + 0.5f)
            << "the header's contents stay below the notch";
        EXPECT_LE(boardTop, header[0].y + 0.5f) << "the top row is not under the header";
        EXPECT_GT(boardBottom, 0.0f);
        engine::Vec2 meter[4];
        engine::ui::RectOf(hud->peat_root.Get())->GetWorldCorners(meter);
        const float label = cam->WorldToScreenPoint(hud->bulletPos->transform().position()).y;
        // The meter is a UI object and the label's anchor is in the world, so the anchor goes
        // through the camera first. The meter's middle height must match it within two pixels.
        EXPECT_NEAR((meter[0].y + meter[1].y) / 2, label, 2.0f) << "the meter is level with the balls-left label";
    }
    // Insets and resolution are global and would otherwise carry over into the next test.
    engine::Screen::SetSafeAreaInsets({});
    engine::Screen::SetResolution(540, 960);
}

TEST_F(HudTest, ABigShotsFloatsNeverOverlapAndItsTotalRisesOnceOverTheLanding) {
    Play(Row(), kBoard);
    // Six rings of pops around the landing point, then ten balls landing at
    // the bottom, as a big shot raises them.
    Eventcenter::Triggle(EventKey::PeatEnergyAdd);
    app->Frames(1);
    const engine::Vec3 landing{0.5f, 1.5f, 0};
    int32_t total = 0, biggest = 0, overlaps = 0;
    std::string shown;
    // Run after each frame: collects the boxes of all visible floating texts and reports every
    // pair that overlaps. It returns false only after more than three overlaps, so the caller's
    // assert stops the test before it floods the log; fewer still fail it.
    auto check = [&] {
        struct Box {
            engine::Rect r;
            std::string text;
        };
        std::vector<Box> boxes;
        for (engine::ui::Text* t : hud->gameObject()->GetComponentsInChildren<engine::ui::Text>()) {
            // Texts waiting in the pool, empty ones and fully faded ones cannot be seen and take
            // no room.
            if (t->gameObject()->name != "score_item" || t->text.empty() || t->color.a <= 0) continue;
            // The text is measured at its font size, so the scale through all its parents is
            // needed to get its size on the screen.
            const float s = t->transform().lossyScale().x;
            if (s <= 0) continue;
            const engine::ui::LineBox b = engine::ui::TextRasterizer::Measure(t->text, t->font, t->fontSize);
            const engine::Vec3 c = t->transform().position();
            const float w = static_cast<float>(b.width) * s, h = static_cast<float>(b.height) * s;
            boxes.push_back({{c.x - w / 2, c.y - h / 2, w, h}, t->text});
            // The shot's total is itself a score_item and so takes part in the overlap check. Its
            // largest size and last text are kept here because it is gone by the end.
            if (t->gameObject() == hud->ShotTotalText()) {
                biggest = std::max(biggest, t->fontSize);
                shown = t->text;
            }
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (FloatLayout::Overlap(boxes[i].r, boxes[j].r)) {
                    ADD_FAILURE() << "frame " << app->rt().frameCount() << ": \"" << boxes[i].text << "\" over \""
                                  << boxes[j].text << "\"";
                    if (++overlaps > 3) return false;
                }
        return true;
    };
    // Ring 0 has two pops and ring 5 has seven, 27 in all. Ring 0 has radius zero, so its pops
    // start on the very same point, the hardest case for the layout.
    for (int ring = 0; ring < 6; ++ring) {
        for (int k = 0; k < ring + 2; ++k) {
            const float a = static_cast<float>(k) * 6.2832f / static_cast<float>(ring + 2);
            const float r = 0.45f * static_cast<float>(ring);
            Score(10, {landing.x + r * std::cos(a), landing.y + r * std::sin(a), 0}, 1 + k % 3);
            total += 10;
        }
        for (int f = 0; f < 6; ++f) {
            app->Frames(1);
            ASSERT_TRUE(check());
        }
    }
    for (int k = 0; k < 10; ++k) {
        Score(10, {-2.0f + 0.3f * static_cast<float>(k), -5, 0}, 2);
        total += 10;
        app->Frames(2);
        ASSERT_TRUE(check());
    }
    // 27 pops and 10 landings at 10 points each add up to 370, which must stand in one text.
    EXPECT_EQ(shown, engine::ui::FormatN0(total));
    EXPECT_GT(biggest, GameUIPanel::kShotTotalMinSize) << "the total grows with the shot";
    engine::GameObject* totalText = hud->ShotTotalText();
    ASSERT_NE(totalText, nullptr);
    const float y0 = totalText->transform().localPosition().y;
    // The landing point goes from world to screen and then into the HUD's own space, where it can
    // be compared with the total's local position.
    const float landingY = hud->transform().InverseTransformPoint(hud->mainCamera->WorldToScreenPoint(landing)).y;
    EXPECT_GT(y0, landingY) << "over the landing point";
    for (int f = 0; f < 150; ++f) {
        app->Frames(1);
        ASSERT_TRUE(check());
    }
    EXPECT_EQ(hud->ShotTotalText(), nullptr);
    // The saved pointer can still be read because the text is switched off and pooled, not
    // destroyed.
    EXPECT_FALSE(totalText->activeSelf()) << "risen, faded and back in the pool";
    EXPECT_GT(totalText->transform().localPosition().y, y0);
}

TEST_F(HudTest, TheComboBadgeCountsErasingShotsInARowGrowsAndBreaksInEveryLanguage) {
    Play(Row(), kBoard);
    engine::ui::Text* badge = hud->txt_combo.Get();
    ASSERT_NE(badge, nullptr);
    // Stands for one erasing shot, with 30 frames for the badge's pop to play before anything is
    // measured.
    auto erasing = [&] {
        Eventcenter::Triggle(EventKey::PeatEnergyAdd);
        app->Frames(30);
    };
    const AudioCenter::Clip& chime = AudioCenter::self()->ac_连击;
    erasing();
    EXPECT_FALSE(badge->gameObject()->activeSelf()) << "one erasing shot is no combo";
    EXPECT_EQ(Playing(chime), 0);
    erasing();
    ASSERT_TRUE(badge->gameObject()->activeSelf());
    EXPECT_EQ(Playing(chime), 1) << "the badge pops with its sound";
    EXPECT_EQ(badge->text, "Combo ×2");
    const float two = badge->transform().localScale().x;
    erasing();
    EXPECT_EQ(badge->text, "Combo ×3");
    EXPECT_GT(badge->transform().localScale().x, two) << "it grows with the count";
    // A shot that erases nothing: the badge goes grey, drops and fades out.
    const float restY = badge->transform().localPosition().y;
    Eventcenter::Triggle(EventKey::PeatEnergyClean);
    // Ten frames catch the badge halfway through its drop; after 40 more it must be gone.
    app->Frames(10);
    EXPECT_LT(badge->color.r, 0.7f);
    EXPECT_LT(badge->transform().localPosition().y, restY);
    app->Frames(40);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    erasing();
    EXPECT_FALSE(badge->gameObject()->activeSelf()) << "the count starts again";

    // A long combo's badge fits its box in every language.
    for (int i = 0; i < 10; ++i) erasing();
    ASSERT_TRUE(badge->gameObject()->activeSelf());
    float k =
        engine::ui::Canvas::RootCanvases().empty() ? 1 : engine::ui::Canvas::RootCanvases().front()->scaleFactor();
    for (const std::string& lang : engine::ui::Localization::AvailableLanguages()) {
        ASSERT_TRUE(engine::ui::Localization::SetLanguage(lang));
        // The frame lets the badge take up the new language; the layout and draw below then wrap
        // and size it.
        app->Frames(1);
        engine::ui::UiRenderer::UpdateLayout();
        engine::DrawList list;  // lays the texts out as a draw does
        engine::ui::UiRenderer::AppendDrawCommands(list, static_cast<float>(engine::Screen::height()));
        EXPECT_NE(badge->text.find("11"), std::string::npos) << lang;
        const engine::Rect r = badge->rectTransform()->rect();
        // Font size in real pixels, rounded and at least 1, so that the measured width can be
        // compared with the box in pixels.
        const int px = std::max(1, static_cast<int>(std::lround(badge->resolvedFontSize() * k)));
        // Wrapping onto a second line would also make the text fit, so one line is demanded. This
        // guards lines()[0] as well.
        ASSERT_EQ(badge->lines().size(), 1u) << lang << ": " << badge->text;
        const engine::ui::LineBox box = engine::ui::TextRasterizer::Measure(badge->lines()[0], badge->font, px);
        // One pixel is allowed for rounding the font size.
        EXPECT_LE(static_cast<float>(box.width), r.width * k + 1) << lang << ": " << badge->text;
        EXPECT_GE(badge->resolvedFontSize(), 30) << lang << ": readable";
    }
    // The language is global, and other tests compare English texts.
    engine::ui::Localization::SetLanguage(engine::ui::Localization::kDefaultLanguage);
}

TEST_F(HudTest, AFreedCatFliesToTheGoalAtAReadableSizeAndBurstsThere) {
    Play(Row(), R"(
      y   y   y   y   y   y   y   y   y   y   y
        r   r   y   y   y   y   y   y   y   y
      .   C   .   .   .   .   .   .   .   C
    )");
    ShootAt(1, {-5, 9, 0});  // the reds go, the cat under them falls free
    // Starts far above any scale so that the first frame's value replaces it.
    float smallest = 1e9f;
    int64_t spawned = -1;
    bool burst = false;
    ASSERT_TRUE(app->RunUntil(
        [&] {
            if (engine::GameObject* cat = engine::GameObject::Find("fall_12")) {
                // Keeps only the first frame in which the cat was seen. It stays -1 if none
                // appeared, which matters because the untouched 1e9 would pass the size check
                // below.
                if (spawned < 0) spawned = app->rt().frameCount();
                smallest = std::min(smallest, cat->transform().localScale().x);
            }
            return Delivered(EventKey::CatNumAddOne) > 0;
        },
        900));
    ASSERT_GE(spawned, 0) << "no cat flew";
    EXPECT_GE(smallest, 0.8f) << "it shrank on its way";
    EXPECT_EQ(hud->txt_cat->text, "1/1");
    // The sparks must be clearly visible two frames after the cat arrives, and one of them is
    // enough.
    app->Frames(2);
    for (engine::ui::Image* img : hud->gameObject()->GetComponentsInChildren<engine::ui::Image>())
        burst = burst || (img->gameObject()->name == "goal_spark" && img->color.a > 0.5f);
    EXPECT_TRUE(burst) << "the goal counter bursts as the cat arrives";
    app->Frames(40);
    for (engine::ui::Image* img : hud->gameObject()->GetComponentsInChildren<engine::ui::Image>())
        EXPECT_FALSE(img->gameObject()->name == "goal_spark" && img->isActiveAndEnabled()) << "and it is over";
}

TEST_F(HudTest, CoveredGemsGlintThroughTheirBallsAndTheLastCatPulses) {
    Play(Row(), R"(
      y   y+  y   y   y   y   y   y   y   y   y
        r   r   y   y   y   y   y   y   y   y
      .   C   .   .   .   .   .   .   .   C
    )");
    // Finds a marker by name among the children of a cell's ball. Null means either that the cell
    // is empty or that its ball has no such marker.
    auto mark = [](engine::Vec3Int cell, const char* name) {
        engine::GameObject* go = GamePlay::Instance->map->GetInstantiatedObject(cell);
        return go ? go->transform().Find(name) : nullptr;
    };
    // The y+ in the top row is a ball with a gem under it. It is the second in its row, so its
    // cell is {-4, 10}.
    engine::Transform* glint = mark({-4, 10, 0}, GoalMarks::kGlintName);
    ASSERT_NE(glint, nullptr) << "the gem under the ball shows through it";
    auto* sr = glint->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    // Both start at the opposite end of the range, so the 120 frames below record the real lowest
    // and highest alpha. The margin of 0.02 allows for frames that miss the exact peak.
    float low = 1, high = 0;
    for (int f = 0; f < 120; ++f) {
        app->Frames(1);
        low = std::min(low, sr->color.a);
        high = std::max(high, sr->color.a);
    }
    EXPECT_LE(low, GoalMarks::kGlintLow + 0.02f) << "faint";
    EXPECT_GE(high, GoalMarks::kGlintHigh - 0.02f) << "and it glints";
    EXPECT_EQ(mark({-3, 10, 0}, GoalMarks::kGlintName), nullptr) << "no gem there";
    // The pulse marks only the last cat, so with two on the board neither may carry it.
    EXPECT_EQ(mark({-4, 8, 0}, GoalMarks::kPulseName), nullptr) << "two cats are left";
    EXPECT_EQ(mark({4, 8, 0}, GoalMarks::kPulseName), nullptr);

    ShootAt(1, {-5, 9, 0});  // frees the first cat
    ASSERT_TRUE(Resolve());
    // Looked up again after the shot because the marker is added while the game runs, once one cat
    // is left.
    EXPECT_NE(mark({4, 8, 0}, GoalMarks::kPulseName), nullptr) << "the last cat pulses";
}
