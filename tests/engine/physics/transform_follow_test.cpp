// Bodies follow their transforms: children of a moving, rotating kinematic
// parent are fixtures of its body and collide where the hierarchy puts them.
#include <cmath>

#include "tests/engine/physics/physics_fixture.hpp"

using namespace physics_test;

namespace {
using FollowTest = PhysicsTest;
}

TEST_F(FollowTest, ChildrenOfRotatingKinematicParentMoveWithIt) {
    auto* board = GameObject::Create("board");
    auto* body = board->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* child = StaticBall("child", {0, 0}, 0.3f, &board->transform());
    child->transform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), child->GetComponent<CircleCollider2D>());

    // Rotate by 30° and move, as a tween would, then by 60° more on the next frame.
    for (float deg : {30.0f, 90.0f}) {
        SCOPED_TRACE(deg);
        board->transform().SetPosition({1, 1, 0});
        board->transform().SetRotation(deg);
        Steps(1);
        Vec2 expect = Vec2{1, 1} + Rotate({2, 0}, deg);
        Vec2 world = child->transform().position().xy();
        EXPECT_NEAR(world.x, expect.x, 1e-5f);
        EXPECT_NEAR(world.y, expect.y, 1e-5f);
        auto* hit = Physics2D::OverlapPoint(expect + Vec2{0.25f, 0});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject(), child);
        EXPECT_EQ(hit->attachedRigidbody(), body);
        EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    }

    // A ball falls onto the child where the parent has carried it: (1, 3).
    auto* log = child->AddComponent<ContactLog>();
    Physics2D::gravity = {0, -9.81f};
    Rigidbody2D* ball = Shot("ball", {1, 5}, {0, -1});
    ball->SetMass(1.0f);  // slow drop
    ball->SetGravityScale(1);
    Frames(120);
    EXPECT_GE(log->enters, 1);
    EXPECT_GT(ball->gameObject()->transform().position().y, 3.0f) << "rests on the child";
}

TEST_F(FollowTest, DynamicBodyWritesBackAndTeleportsOnExternalMove) {
    Physics2D::gravity = {0, -10};
    auto* go = GameObject::Create("falling");
    go->transform().SetPosition({0, 10, 0});
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    Frames(60);  // 1 s of free fall: y = 10 - 5 (semi-implicit Euler lands a little lower)
    EXPECT_NEAR(go->transform().position().y, 5.0f, 0.15f);
    EXPECT_NEAR(rb->velocity().y, -10.0f, 0.05f);
    go->transform().SetPosition({4, 20, 0});
    Steps(1);
    EXPECT_NEAR(go->transform().position().x, 4.0f, 1e-5f);
    EXPECT_GT(go->transform().position().y, 19.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({4, 19.9f}), go->GetComponent<CircleCollider2D>());
}

TEST_F(FollowTest, ImpulseForceAndMovePosition) {
    auto* go = GameObject::Create("b");
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetMass(2.0f);
    go->AddComponent<CircleCollider2D>();
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    rb->AddForce({120, 0});  // one 1/60 s step: dv = F dt / m = 1
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f) << "a Force lasts one step";

    auto* k = GameObject::Create("k");
    auto* kb = k->AddComponent<Rigidbody2D>();
    kb->SetBodyType(RigidbodyType2D::Kinematic);
    k->AddComponent<BoxCollider2D>();
    Steps(1);
    kb->MovePosition({0.5f, 0.25f});  // at most b2_maxTranslation (2 units) per step
    Steps(1);
    EXPECT_NEAR(k->transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(k->transform().position().y, 0.25f, 1e-4f);
    EXPECT_NEAR(kb->velocity().Length(), 0.0f, 1e-6f);
}

// The body a collider belongs to is looked up again when bodies come and go
// and when objects change parents, and not otherwise.
TEST_F(FollowTest, ColliderJoinsTheNearestBodyAsTheHierarchyChanges) {
    auto* boardA = GameObject::Create("boardA");
    auto* a = boardA->AddComponent<Rigidbody2D>();
    a->SetBodyType(RigidbodyType2D::Kinematic);
    auto* boardB = GameObject::Create("boardB");
    boardB->transform().SetPosition({10, 0, 0});
    auto* cell = GameObject::Create("cell", &boardA->transform());
    auto* ball = StaticBall("ball", {0, 0}, 0.3f, &cell->transform());
    auto* collider = ball->GetComponent<CircleCollider2D>();
    auto sync = [] { PhysicsWorld::Get().SyncTransforms(); };

    sync();
    EXPECT_EQ(collider->attachedRigidbody(), a);
    ball->transform().SetParent(&boardB->transform(), false);  // no body there: static on its own
    sync();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), collider);
    auto* b = boardB->AddComponent<Rigidbody2D>();  // a body appears above it
    b->SetBodyType(RigidbodyType2D::Kinematic);
    sync();
    EXPECT_EQ(collider->attachedRigidbody(), b);
    boardB->transform().SetParent(&cell->transform(), false);  // an ancestor moves under A: B is still nearer
    sync();
    EXPECT_EQ(collider->attachedRigidbody(), b);

    // A body whose destruction is pending lets go at once; the next one up takes over.
    Object::Destroy(b);
    sync();
    EXPECT_EQ(collider->attachedRigidbody(), a);
    Frames(1);
    EXPECT_EQ(collider->attachedRigidbody(), a);
    EXPECT_EQ(boardB->GetComponent<Rigidbody2D>(), nullptr);
}
