// The forecast of a launch against the launch itself: the collision it ends
// at, the step, the contact point and where the body stands are the world's
// own, to the bit, past wall bounces and against a board swinging on its
// spring (and one that has gone to sleep); the world is left as it was.
#include <cmath>

#include "tests/engine/physics/physics_fixture.hpp"

using namespace physics_test;

namespace {

// Where a flight ended, as the flying body's own behaviour saw it after the step.
struct FirstTouch : Behaviour {
    bool seen = false;
    int64_t step = 0;
    Collider2D* other = nullptr;
    Vec2 point, position;
    void OnCollisionEnter2D(const Collision2D& c) override {
        if (seen || c.collider->gameObject()->name.rfind("wall", 0) == 0) return;
        seen = true;
        step = PhysicsWorld::Get().stepCount();
        other = c.collider;
        point = c.GetContact(0).point;
        position = c.otherRigidbody->position();
    }
};

class ForecastTest : public PhysicsTest {
protected:
    // Side walls, a ceiling and a row of touching balls under it; a board on
    // a hinge with a spring below them, when asked for.
    void Field(bool swingingBoard) {
        made_ = {Wall("wall_l", {-5.6f, 0}, {1, 40}), Wall("wall_r", {5.6f, 0}, {1, 40}),
                 Wall("ceiling", {0, 9.5f}, {12, 1})};
        for (int i = 0; i < 11; ++i) made_.push_back(StaticBall(Name("top", i), {-4.95f + 0.99f * i, 8.5f}, 0.495f));
        if (!swingingBoard) return;
        auto* board = GameObject::Create("board");
        made_.push_back(board);
        board->transform().SetPosition({0.3f, 4, 0});
        board_ = board->AddComponent<Rigidbody2D>();
        board_->SetGravityScale(0);
        board_->SetMass(1);
        board_->SetAngularDrag(0.5f);
        for (int i = 0; i < 7; ++i) {
            Vec2 p = i == 0 ? Vec2{} : Vec2{std::cos(1.0472f * i), std::sin(1.0472f * i)} * 0.99f;
            StaticBall(Name("b", i), {}, 0.495f, &board->transform())->transform().SetLocalPosition(Vec3(p));
        }
        auto* hinge = board->AddComponent<HingeJoint2D>();
        hinge->useSpring = true;
        hinge->springFrequency = 0.4f;
        hinge->springDampingRatio = 0.15f;
    }
    // The ball on the launcher, as it waits there: kinematic, its collider off.
    void Launcher() {
        auto* go = GameObject::Create("shot");
        made_.push_back(go);
        go->transform().SetPosition({0, -6, 0});
        shot_ = go->AddComponent<Rigidbody2D>();
        shot_->SetBodyType(RigidbodyType2D::Kinematic);
        shot_->SetGravityScale(0);
        shot_->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        collider_ = go->AddComponent<CircleCollider2D>();
        collider_->SetRadius(0.1f);
        collider_->SetSharedMaterial(Elastic());
        collider_->SetEnabled(false);
        touch_ = go->AddComponent<FirstTouch>();
        Steps(1);
    }
    ForecastLaunch Launch(float degrees) const {
        ForecastLaunch l;
        l.body = shot_;
        l.collider = collider_;
        l.radius = 0.1f;
        l.mass = 0.0008f;
        l.force = {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
        l.rotation = degrees - 90;
        return l;
    }
    void Fire(const ForecastLaunch& l) {
        shot_->SetBodyType(RigidbodyType2D::Dynamic);
        shot_->SetMass(l.mass);
        shot_->AddForce(l.force, ForceMode2D::Force);
        shot_->transform().SetRotation(l.rotation);
        collider_->SetEnabled(true);
    }
    static bool NotAWall(const ForecastContact& c) { return c.collider->gameObject()->name.rfind("wall", 0) != 0; }

    void Clear() {
        for (GameObject* go : made_) Object::Destroy(go);
        made_.clear();
        board_ = nullptr;
        Frames(1);
    }

    std::vector<GameObject*> made_;
    Rigidbody2D* board_ = nullptr;
    Rigidbody2D* shot_ = nullptr;
    CircleCollider2D* collider_ = nullptr;
    FirstTouch* touch_ = nullptr;
};

}  // namespace

TEST_F(ForecastTest, EndsWhereTheFlightEndsToTheBit) {
    struct Case {
        const char* what;
        float degrees;
        bool board;
        int settleSeconds;  // how long the pushed board swings before the shot
    };
    const Case cases[] = {
        {"straight at the top row", 91.3f, false, 0},
        {"off the right wall", 62.0f, false, 0},
        {"off the left wall", 121.7f, false, 0},
        {"at a swinging board", 84.0f, true, 1},
        {"off a wall onto a swinging board", 50.0f, true, 2},
        {"at a board that has gone to sleep", 97.0f, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field(c.board);
        Launcher();
        if (board_) {
            board_->AddForceAtPosition({-40, 0}, {0.3f, 5.0f});
            Frames(60 * c.settleSeconds);
        }
        const int64_t steps = PhysicsWorld::Get().stepCount();
        const int bodies = PhysicsWorld::Get().bodyCount();
        const ForecastLaunch l = Launch(c.degrees);
        std::optional<ForecastContact> seen = Physics2D::Forecast(l, 600, NotAWall);
        ASSERT_TRUE(seen);
        EXPECT_EQ(PhysicsWorld::Get().stepCount(), steps) << "the world did not step";
        EXPECT_EQ(PhysicsWorld::Get().bodyCount(), bodies);

        Fire(l);
        for (int i = 0; i < 600 && !touch_->seen; ++i) Steps(1);
        ASSERT_TRUE(touch_->seen);
        EXPECT_EQ(seen->step, touch_->step - steps);
        EXPECT_EQ(seen->collider, touch_->other);
        EXPECT_EQ(seen->point.x, touch_->point.x);
        EXPECT_EQ(seen->point.y, touch_->point.y);
        EXPECT_EQ(seen->position.x, touch_->position.x);
        EXPECT_EQ(seen->position.y, touch_->position.y);
        if (board_) {
            ASSERT_EQ(seen->collider->attachedRigidbody(), board_) << "the shot meets the board";
            // The forecast knew where the board would be, and maps points of then onto it now.
            EXPECT_EQ(seen->otherThen.position.x, board_->position().x);
            EXPECT_NEAR(seen->otherThen.angle, board_->rotation() * kDeg2Rad, 1e-6f);
            const Vec2 ball = seen->otherThen.Apply({0.99f, 0});
            EXPECT_NEAR(Vec2::Distance(seen->ToNow(ball), seen->otherNow.Apply({0.99f, 0})), 0, 1e-5f);
        }
        Clear();
    }
}

TEST_F(ForecastTest, DelayedLaunchFliesAfterTheWorldHasStepped) {
    Field(true);
    Launcher();
    board_->AddForceAtPosition({-40, 0}, {0.3f, 5.0f});
    Frames(30);
    ForecastLaunch l = Launch(86);
    l.delaySteps = 3;
    std::optional<ForecastContact> seen = Physics2D::Forecast(l, 600, NotAWall);
    ASSERT_TRUE(seen);
    const int64_t steps = PhysicsWorld::Get().stepCount();
    Steps(3);
    Fire(l);
    for (int i = 0; i < 600 && !touch_->seen; ++i) Steps(1);
    ASSERT_TRUE(touch_->seen);
    EXPECT_EQ(seen->step, touch_->step - steps - 3);
    EXPECT_EQ(seen->position.x, touch_->position.x);
    EXPECT_EQ(seen->position.y, touch_->position.y);
}

TEST_F(ForecastTest, NothingToForecastWithoutABodyOrJudge) {
    Field(false);
    Launcher();
    ForecastLaunch l = Launch(90);
    EXPECT_FALSE(Physics2D::Forecast(l, 600, {}));
    EXPECT_FALSE(Physics2D::Forecast(l, 0, NotAWall));
    l.body = nullptr;
    EXPECT_FALSE(Physics2D::Forecast(l, 600, NotAWall));
    // Straight down, where nothing is: the flight never ends within its steps.
    EXPECT_FALSE(Physics2D::Forecast(Launch(-90), 120, NotAWall));
}
