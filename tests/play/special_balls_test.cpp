// Special balls through the real scene: the evil ball, the dart, the rainbow
// ball, the transparent ball and the swinging board's edges.
#include <algorithm>
#include <cmath>

#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "src/core/game_layers.hpp"
#include "src/play/ball_evil.hpp"
#include "src/play/ball_transparent.hpp"
#include "tests/play/level_fixture.hpp"

namespace {
int CountScores(const std::vector<ShowScoreData>& scores, int id, int num) {
    return static_cast<int>(std::count_if(scores.begin(), scores.end(),
                                          [&](const ShowScoreData& s) { return s.id == id && s.num == num; }));
}
}  // namespace

TEST_F(LevelTest, EvilBallEatsThreeBallsThenFliesOff) {
    Play(Row(), R"(
      y   y   y   y   y   y   y   y   y   y   y
        y   y   y   y   .   E   y   y   y   C
      .   .   .   .   .   g   .   r   r   .   .
    )");
    // The green (0, 8) hangs from the evil ball (0, 9) alone.
    Ball_Evil* evil = map->GetInstantiatedObject({0, 9, 0})->GetComponent<Ball_Evil>();
    ASSERT_NE(evil, nullptr);
    play->combo = 2;
    for (int meal = 1; meal <= 3; ++meal) {
        SCOPED_TRACE(meal);
        // A red from below right settles at (1, 8): beside the evil ball and
        // beside two reds, but no match is made: it is eaten.
        ShootAt(1, {0, 9, 0}, {-0.4f, 1});
        ASSERT_TRUE(Resolve());
        EXPECT_EQ(Id(1, 8), 0) << "eaten";
        EXPECT_EQ(Id(2, 8), 1);
        EXPECT_EQ(Id(3, 8), 1);
        if (meal < 3) {
            EXPECT_EQ(evil->count, meal);
            EXPECT_EQ(Id(0, 9), 14);
        }
        Frames(1);
    }
    EXPECT_EQ(Id(0, 9), 0) << "the third meal: the evil ball leaves its cell";
    EXPECT_NE(engine::GameObject::Find("fall_14"), nullptr) << "and flies off";
    EXPECT_EQ(Id(0, 8), 0) << "the green it held falls";
    EXPECT_EQ(play->combo, 2) << "evil-ball shots leave the combo alone";
    EXPECT_EQ(Delivered(EventKey::PeatEnergyAdd) + Delivered(EventKey::PeatEnergyClean), 0);
}

TEST_F(LevelTest, DartErasesEveryBallItCrossedAndKeepsTheCombo) {
    Play(Row(), R"(
      y   y   y   y   y   y   y   y   y   y   y
        r   y   y   y   y   y   y   y   y   C
      b   .   .   .   .   .   .   .   .   .   .
    )");
    play->combo = 2;
    // The flying dart reports each ball it enters, then its end without a target.
    for (engine::Vec3Int c : {engine::Vec3Int{-5, 8, 0}, {-5, 9, 0}, {-5, 10, 0}})
        Eventcenter::TriggleLater(EventKey::FeiBiaoHit, EventArg(map->GetCellCenterWorld(c)));
    auto data = std::make_shared<OverShootData>();
    data->id = TileCenter::ID_飞镖;
    Eventcenter::TriggleLater(EventKey::ShootOver, EventArg(data));
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(Id(-5, 8), 0);
    EXPECT_EQ(Id(-5, 9), 0);
    EXPECT_EQ(Id(-5, 10), 0);
    EXPECT_EQ(Balls(), 19);
    EXPECT_EQ(play->combo, 2);
    const auto scores = Scores();
    EXPECT_EQ(CountScores(scores, 3, 12) + CountScores(scores, 1, 12) + CountScores(scores, 2, 12), 3)
        << "scored with the combo as it was";
}

TEST_F(LevelTest, RainbowTakesTheColourItsPathMetFirst) {
    Play(Row(), R"(
      y   y   y   Cy  y   y   b   b   b   b   b
        r   r   r   .   r   r   r   r   r   C
      r   r   r   r   .   r   r   r   r   r   r
    )");
    // Aimed straight up between the gaps (-1, 8) and (-2, 9): the cast meets
    // the yellow (-1, 10) first; the rainbow ball stops in the gap (-2, 9),
    // among red balls.
    GameService* service = GameService::Instance();
    const float x = (map->GetCellCenterWorld({-1, 8, 0}).x + map->GetCellCenterWorld({-2, 9, 0}).x) / 2;
    service->BulletPos = {x, -5};
    service->BulletDirction = {0, 1, 0};
    ShootAt(30, {-1, 10, 0}, {0, 1});
    ASSERT_TRUE(Resolve());
    for (int x = -5; x <= 0; ++x) EXPECT_EQ(Id(x, 10), 0) << "yellow (" << x << ", 10)";
    EXPECT_EQ(Id(1, 10), 3) << "blue stays";
    EXPECT_EQ(play->combo, 1);
    const auto scores = Scores();
    // The yellow cat scores as a cat before it turns into a rainbow tile (combo
    // still 0 then); the rainbow tiles score when erased, with combo 1.
    EXPECT_EQ(CountScores(scores, 22, 16), 1);
    EXPECT_EQ(CountScores(scores, 30, 10), 6);
    const auto first30 = std::find_if(scores.begin(), scores.end(), [](auto& s) { return s.id == 30; });
    const auto cat = std::find_if(scores.begin(), scores.end(), [](auto& s) { return s.id == 22; });
    EXPECT_LT(cat - scores.begin(), first30 - scores.begin());
}

TEST_F(LevelTest, TransparentBallBurstsWhenAShotEntersIt) {
    Play(Row(), R"(
      y   y   y   y   y   y   y   y   y   y   y
        T   y   y   y   y   y   y   y   y   C
    )");
    // A shot ball flying up column -5 of row 9 enters the bubble's trigger.
    const engine::Vec3 bubble = map->GetCellCenterWorld({-5, 9, 0});
    auto* shot = engine::GameObject::Create("shot");
    shot->tag = std::string(GameLayers::kTagBullet);
    shot->layer = GameLayers::Bullet();
    shot->transform().SetPosition({bubble.x, 2, 0});
    auto* body = shot->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    body->SetVelocity({0, 15});
    shot->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
    ASSERT_TRUE(RunUntil([&] { return Id(-5, 9) == 0; }, 60));
    EXPECT_EQ(CountScores(Scores(), 8, 8), 1);
}

TEST_F(LevelTest, TransparentBallRefilledBeforeItsBurstStays) {
    Play(Row(), R"(
      y   y   y   y   y   y   y   y   y   y   y
        T   y   y   y   y   y   y   y   y   C
    )");
    engine::Ref<Ball_透明> bubble = map->GetInstantiatedObject({-5, 9, 0})->GetComponent<Ball_透明>();
    // A red shot settles in the bubble's cell; the burst asked for in the same frame finds it refilled.
    Report(1, map->GetCellCenterWorld({-5, 9, 0}) - engine::Vec3{0, 0.2f, 0}, map->GetInstantiatedObject({-5, 10, 0}),
           {0, 1}, map->GetCellCenterWorld({-5, 10, 0}) - engine::Vec3{0, 0.495f, 0});
    Eventcenter::TriggleLater(EventKey::MapCellEmpty, EventArg(bubble));
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(Id(-5, 9), 1);
    EXPECT_EQ(CountScores(Scores(), 8, 8), 0);
}

TEST_F(LevelTest, SwingingBoardTurnsWhenHitAndLosesBallsToItsEdges) {
    Level row = Row();
    row.Type = 2;
    // An arm from the centre cell up to (3, 9), and a cage for the goal.
    Play(row, R"(
      .
        .   .   .   .   .   .   .   y   r
      .   .   .   .   .   .   .   y
        .   .   .   .   .   .   y
      .   .   .   .   .   .   y
        .   .   .   .   .   y
      .   .   .   .   .   b   K
        .   .   .   .   .   b
    )");
    ASSERT_EQ(Id(0, 4), 3);
    ASSERT_EQ(Id(3, 9), 1);
    engine::Rigidbody2D* body = play->rig_map.Get();
    ASSERT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    // A shot from below-left into the bottom of the board turns it.
    ShootAt(2, {0, 3, 0}, {1, 1});
    Frames(3);
    EXPECT_GT(std::fabs(body->angularVelocity()), 1.0f) << "the push turned the board";
    const engine::Vec3 hinge = map->GetCellCenterWorld({0, 4, 0});
    ASSERT_TRUE(Resolve());
    // A hard turn clockwise swings the long arm into the right edge, which is
    // a dead line on a swinging board: the ball there goes, and what it held.
    // (The hinge takes part of a bare spin: the body turns about its centre cell, not its centre of mass.)
    body->SetAngularVelocity(-300);
    ASSERT_TRUE(RunUntil([&] { return Delivered(EventKey::BallTouchDeadLine) > 0; }, 120));
    Frames(2);
    EXPECT_EQ(Id(3, 9), 0) << "the arm's end is gone";
    EXPECT_FALSE(Scores().empty());
    const engine::Vec3 after = map->GetCellCenterWorld({0, 4, 0});
    EXPECT_NEAR(after.x, hinge.x, 0.01f) << "the board turns about its centre cell";
    EXPECT_NEAR(after.y, hinge.y, 0.01f);
}
