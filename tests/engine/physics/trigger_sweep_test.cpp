// Triggers entered by fast balls: Box2D does not sweep sensors, the world does.
#include "tests/engine/physics/physics_fixture.hpp"

using namespace physics_test;

namespace {
using TriggerTest = PhysicsTest;

GameObject* Line(const char* name, float y) {
    auto* go = GameObject::Create(name);
    go->transform().SetPosition({0, y, 0});
    auto* e = go->AddComponent<EdgeCollider2D>();
    e->SetPoints({{-5, 0}, {5, 0}});
    e->SetIsTrigger(true);
    return go;
}
}  // namespace

TEST_F(TriggerTest, FastBallCrossesThinLine) {
    // From y = 3.37 at 0.5 units per step the ball is never within its radius
    // of the line at a step boundary: only the sweep can see the crossing.
    auto* line = Line("deadline", 0.0f);
    auto* lineLog = line->AddComponent<ContactLog>();
    Rigidbody2D* rb = Shot("ball", {0, 3.37f}, {0, -1});
    auto* ballLog = rb->gameObject()->AddComponent<ContactLog>();
    Frames(30);
    EXPECT_LT(rb->gameObject()->transform().position().y, -1.0f);
    EXPECT_EQ(lineLog->triggerEnters, 1);
    EXPECT_EQ(lineLog->triggerExits, 1);
    EXPECT_EQ(ballLog->triggerEnters, 1);
    ASSERT_EQ(lineLog->triggerOthers.size(), 1u);
    EXPECT_EQ(lineLog->triggerOthers[0], "ball");
}

TEST_F(TriggerTest, SlowBallIsReportedOnceByBox2d) {
    auto* line = Line("deadline", 0.0f);
    auto* lineLog = line->AddComponent<ContactLog>();
    Rigidbody2D* rb = Shot("ball", {0, 0.5f}, {0, -1});
    rb->SetMass(0.02f);  // 1 unit/s
    Frames(90);
    EXPECT_LT(rb->gameObject()->transform().position().y, -0.2f);
    EXPECT_EQ(lineLog->triggerEnters, 1);
    EXPECT_EQ(lineLog->triggerExits, 1);
}

TEST_F(TriggerTest, FastBallThroughGrazedTriggerBallAndAfterABounce) {
    // A trigger ball grazed between two step poses, then one reached only after a wall bounce.
    auto* glass = StaticBall("glass", {1.25f, 0.25f}, 0.2f);
    glass->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    auto* glassLog = glass->AddComponent<ContactLog>();
    Wall("wall", {3.1f, 0}, {0.2f, 10});
    auto* back = StaticBall("back", {2.25f, -0.05f}, 0.1f);
    back->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    auto* backLog = back->AddComponent<ContactLog>();
    Rigidbody2D* rb = Shot("ball", {0, 0}, {1, 0});
    Frames(30);
    // Both are crossed on the way out and again after the bounce, once each way.
    EXPECT_EQ(glassLog->triggerEnters, 2);
    EXPECT_EQ(glassLog->triggerExits, 2);
    EXPECT_EQ(backLog->triggerEnters, 2);
    EXPECT_EQ(backLog->triggerExits, 2);
    EXPECT_LT(rb->velocity().x, 0.0f);
}

TEST_F(TriggerTest, FastTriggerBallCrossesSolidBalls) {
    // The dart: a trigger with radius 0.25 at 20.8 units/s (0.35 a step) through a row of
    // static balls. Off-centre by 0.32, each crossing is a chord of 0.28 that can lie
    // between two step poses.
    for (int i = 0; i < 3; ++i) StaticBall(Name("b", i), {i == 1 ? -0.32f : 0.32f, 1.25f + i}, 0.1f);
    Rigidbody2D* dart = Shot("dart", {0, -0.5f}, {0, 1}, 0.25f, true);
    auto* log = dart->gameObject()->AddComponent<ContactLog>();
    Frames(30);
    EXPECT_EQ(log->triggerEnters, 3);
    EXPECT_EQ(log->enters, 0);
    EXPECT_NEAR(dart->velocity().y, kShotSpeed, 1e-3f) << "triggers do not slow it";
}
