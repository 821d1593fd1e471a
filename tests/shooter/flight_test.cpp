// The ball in flight through the real scene: the guide line predicts where
// it meets the board (with and without a wall bounce), one end of flight
// however many contacts a step brings, the bottom edge, and the dart.
#include <cmath>

#include "tests/shooter/shooter_fixture.hpp"

namespace {
// Four full rows with a cat far from the shots' landing points.
constexpr const char* kFullBoard = R"(
  r   r   r   r   r   y   y   y   y   y   C
    b   b   b   b   b   g   g   g   g   g
  r   r   r   r   r   y   y   y   y   y   y
    b   b   b   b   b   g   g   g   g   g
)";

Level FlightRow() {
    Level row = TestStageRow(4);
    row.Colour = "1:2:3:4";
    return row;
}

// Counts the contacts a ball reports, beside its Bullet (into a counter
// that outlives the ball).
class ContactProbe : public engine::Behaviour {
public:
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++*contacts; }
    int* contacts = nullptr;
};
}  // namespace

TEST_F(ShooterTest, TheBallMeetsTheBoardWhereTheGuideLineEnds) {
    struct Case {
        float degrees;
        size_t points;  // 3: one bounce off a side wall
    };
    for (Case c : {Case{60, 3}, Case{120, 3}, Case{75, 2}, Case{97, 2}}) {
        SCOPED_TRACE(c.degrees);
        ASSERT_NO_FATAL_FAILURE(Start(FlightRow(), kFullBoard));
        engine::Ref<Bullet> ball = bc->Bullets().front();
        Fire(c.degrees);
        // One push of 1 for one step on a mass of 0.0008: 20.8 units/s at 1/60 s, kept without loss.
        ASSERT_TRUE(ball);
        EXPECT_NEAR(ball->rig2d->velocity().Length(), engine::Time::fixedDeltaTime() / Bullet::kMass, 1e-3f);
        ASSERT_EQ(line.size(), c.points);
        ASSERT_NE(lineTarget, nullptr);
        EXPECT_EQ(lineTarget->tag, "ball");
        // The ball bounces where the line does, and turns with it.
        if (c.points == 3) {
            ASSERT_TRUE(
                RunUntil([&] { return !ball || ball->velocity.x * std::cos(c.degrees * 3.14159265f / 180) < 0; }));
            ASSERT_TRUE(ball);
            EXPECT_NEAR(ball->transform().position().x, line[1].x, 0.4f) << "bounced at the wall";
            const engine::Vec2 v = ball->velocity;
            EXPECT_NEAR(ball->transform().rotation(), std::atan2(-v.x, v.y) * 180 / 3.14159265f, 0.01f);
        }
        if (ball) {
            EXPECT_NEAR(ball->rig2d->velocity().Length(), engine::Time::fixedDeltaTime() / Bullet::kMass, 1e-3f)
                << "the bounce took no speed";
        }
        const OverShootData* shot = AwaitShootOver();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->target.Get(), lineTarget) << "it touched what the line ends on";
        // The line ends on the centre of the flying ball at contact; the contact lies on its surface.
        EXPECT_NEAR(engine::Vec3::Distance(shot->contacts, line.back()), Bullet::kFlightRadius, 0.03f);
        EXPECT_NEAR(shot->force.Length(), Bullet::kForceScale, 1e-3f);
    }
}

// The shake of a landing (2.7 s) moves the pictures of the balls around it,
// not their colliders: while they shake, the guide line ends where it will
// end once they rest, and a shot fired then meets what the line ends on.
TEST_F(ShooterTest, TheGuideLineIgnoresTheShakeOfTheLastLanding) {
    ASSERT_NO_FATAL_FAILURE(Start(FlightRow(), kFullBoard));
    Fire(90);
    ASSERT_NE(AwaitShootOver(), nullptr);
    ASSERT_TRUE(Resolve());
    // A ball or one of its pictures still tweened.
    auto shaking = [this] {
        for (engine::Vec3Int c : map->GetUsedCells()) {
            engine::GameObject* go = map->GetInstantiatedObject(c);
            if (!go) continue;
            if (engine::Tweens::IsTweening(go->transform())) return true;
            for (int i = 0; i < go->transform().childCount(); ++i)
                if (engine::Tweens::IsTweening(*go->transform().GetChild(i))) return true;
        }
        return false;
    };
    ASSERT_TRUE(RunUntil([&] { return Ready() && !engine::Tweens::IsTweening(play->root_rans->transform()); }));
    ASSERT_TRUE(shaking());
    const std::vector<float> angles = {70, 76, 82, 86, 90, 94, 98, 104, 110};
    std::vector<std::vector<engine::Vec3>> during;
    for (float degrees : angles) during.push_back(bc->GetRayCastPoss(Launcher(), Direction(degrees)));
    ASSERT_TRUE(RunUntil([&] { return !shaking(); }, 300));
    for (size_t i = 0; i < angles.size(); ++i) {
        SCOPED_TRACE(angles[i]);
        const std::vector<engine::Vec3> rest = bc->GetRayCastPoss(Launcher(), Direction(angles[i]));
        ASSERT_EQ(during[i].size(), rest.size());
        EXPECT_LT(engine::Vec3::Distance(during[i].back(), rest.back()), 1e-4f)
            << "the line's end moved with the shake";
    }
}

TEST_F(ShooterTest, TwoContactsInOneStepEndTheFlightOnce) {
    // A red and a yellow side by side, hung from stones: whatever the shot's colour, nothing is erased.
    ASSERT_NO_FATAL_FAILURE(Start(FlightRow(), R"(
      .   .   .   .   S   S   S   .   .   .   C
        .   .   .   .   r   y   .   .   .   .
    )"));
    engine::Ref<Bullet> ball = bc->Bullets().front();
    int contacts = 0;
    ball->gameObject()->AddComponent<ContactProbe>()->contacts = &contacts;
    Fire(90);
    // In flight, the ball is put into the gap between the two balls of row 9,
    // overlapping both: the next step begins both contacts at once. (The
    // physics drops the second one once the first has doomed the ball; the
    // record and the resolution must come once either way.)
    const engine::Vec3 a = map->GetCellCenterWorld({-1, 9, 0}), b = map->GetCellCenterWorld({0, 9, 0});
    const float reach = TileTemplates::kBallRadius + Bullet::kFlightRadius - 0.02f;
    const float half = (b.x - a.x) / 2;
    ASSERT_TRUE(ball);
    ball->transform().SetPosition({(a.x + b.x) / 2, a.y - std::sqrt(reach * reach - half * half), 0});
    ASSERT_TRUE(RunUntil([&] { return contacts > 0; }, 5));
    ASSERT_TRUE(RunUntil([this] { return Delivered(EventKey::NextBullet) > 0; }));
    Frames(10);
    EXPECT_EQ(Delivered(EventKey::ShootOver), 1);
    EXPECT_EQ(Delivered(EventKey::NextBullet), 1);
    EXPECT_EQ(Balls(), 7) << "one ball placed";
}

TEST_F(ShooterTest, ABallReachingTheBottomEdgeIsLost) {
    ASSERT_NO_FATAL_FAILURE(Start(FlightRow(), kFullBoard));
    // No aim sends a ball down; fire one so, as a bounce off a swinging board's ceiling could.
    const int balls = Balls();
    const int32_t id = bc->Bullets().front()->id;
    bc->Shoot(Launcher() + engine::Vec3{0, -5, 0});
    ASSERT_TRUE(RunUntil([this] { return Delivered(EventKey::NextBullet) > 0; }, 300));
    EXPECT_EQ(Delivered(EventKey::ShootOver), 0);
    EXPECT_EQ(Balls(), balls) << "the board is unchanged";
    Frames(20);
    EXPECT_NE(engine::GameObject::Find("eff_posui_" + std::to_string(id)), nullptr) << "its break effect plays";
}

TEST_F(ShooterTest, TheDartReportsEveryBallItCrossesAndEndsOutsideThePlayArea) {
    struct Case {
        float degrees;
        int hits;
    };
    // Straight up through the column of three reds at x = 0, out over the
    // ceiling; and off to the right, through the wall without stopping.
    for (Case c : {Case{90, 3}, Case{30, 0}}) {
        SCOPED_TRACE(c.degrees);
        ASSERT_NO_FATAL_FAILURE(Start(FlightRow(), R"(
          y   y   y   y   y   r   y   y   y   y   C

          .   .   .   .   .   r   .   .   .   .   .

          .   .   .   .   .   r   .   .   .   .   .
        )"));
        Eventcenter::Triggle(EventKey::ChangeBullet, EventArg(int32_t{TileCenter::ID_飞镖}));
        Fire(c.degrees);
        EXPECT_EQ(line.size(), 2u) << "the dart's line does not bounce";
        const OverShootData* shot = AwaitShootOver();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->id, TileCenter::ID_飞镖);
        EXPECT_EQ(shot->target.Get(), nullptr);
        EXPECT_EQ(Delivered(EventKey::FeiBiaoHit), c.hits);
        ASSERT_TRUE(RunUntil([this] { return Delivered(EventKey::NextBullet) > 0; }));
        if (c.hits) {
            EXPECT_EQ(Id(0, 10), 0);
            EXPECT_EQ(Id(0, 8), 0);
            EXPECT_EQ(Id(0, 6), 0);
            EXPECT_EQ(Id(1, 10), 2) << "its neighbours stay";
        }
        EXPECT_EQ(Delivered(EventKey::ShootOver), 1);
    }
}
