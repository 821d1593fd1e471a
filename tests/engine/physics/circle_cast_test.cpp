// Circle casts against a row of balls and a wall: order, centroids, normals,
// masks, triggers and casts that start inside a collider.
#include <cmath>

#include "tests/engine/physics/physics_fixture.hpp"

using namespace physics_test;

namespace {
class CircleCast : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ballLayer = LayerMask::Define("Ball");
        // Centres one apart with radius 0.4 leave gaps of 0.2 between neighbours, which the
        // overlap tests rely on. The balls get their own layer so that a mask can tell them from
        // the wall.
        for (int i = 0; i < 4; ++i) {
            auto* b = StaticBall(Name("ball", i), {static_cast<float>(i), 0}, 0.4f);
            b->layer = ballLayer;
        }
        Wall("wall", {5.0f, 0}, {0.2f, 10});  // face at x = 4.9
    }
    int ballLayer = -1;
};
constexpr float kTol = 1e-4f;
}  // namespace

TEST_F(CircleCast, RowOfBallsAndWallSortedWithCentroidsAndNormals) {
    auto hits = Physics2D::CircleCastAll({-3, 0}, 0.1f, {1, 0});
    ASSERT_EQ(hits.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hits[i].collider->gameObject()->name, Name("ball", i));
        // The cast circle touches when the centres are 0.1 + 0.4 = 0.5 apart, so its centroid
        // stops at i - 0.5, a distance of i + 2.5 from the start at -3. The contact point lies on
        // the ball's surface, at i - 0.4.
        EXPECT_NEAR(hits[i].centroid.x, i - 0.5f, kTol);
        EXPECT_NEAR(hits[i].centroid.y, 0.0f, kTol);
        EXPECT_NEAR(hits[i].distance, i + 2.5f, kTol);
        EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-4f);
        EXPECT_NEAR(hits[i].point.x, i - 0.4f, kTol);
    }
    EXPECT_EQ(hits[4].collider->gameObject()->name, "wall");
    // The face at 4.9 less the cast radius of 0.1.
    EXPECT_NEAR(hits[4].centroid.x, 4.8f, kTol);
    EXPECT_NEAR(hits[4].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hits[4].point.x, 4.9f, kTol);

    RaycastHit2D first = Physics2D::CircleCast({-3, 0}, 0.1f, {1, 0}, 100.0f);
    EXPECT_EQ(first.collider, hits[0].collider);
    // The first touch is at distance 2.5, just beyond this limit.
    EXPECT_FALSE(Physics2D::CircleCast({-3, 0}, 0.1f, {1, 0}, 2.4f)) << "stops short of the first ball";
}

TEST_F(CircleCast, GrazingHitHasTangentNormal) {
    // Offset 0.3 from the row: tangency when the centres are 0.5 apart, 0.4 before ball0's centre.
    auto hit = Physics2D::CircleCast({-3, 0.3f}, 0.1f, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.centroid.x, -0.4f, kTol);
    // The normal runs from the ball's centre to the centroid: (-0.4, 0.3) / 0.5 = (-0.8, 0.6). The
    // contact point is 0.1 back along it, which adds 0.08 to x.
    EXPECT_NEAR(hit.normal.x, -0.8f, 2e-3f);
    EXPECT_NEAR(hit.normal.y, 0.6f, 2e-3f);
    EXPECT_NEAR(hit.point.x, hit.centroid.x + 0.08f, kTol);
}

TEST_F(CircleCast, MaskTriggersAndStartInside) {
    auto balls = Physics2D::CircleCastAll({-3, 0}, 0.1f, {1, 0}, Physics2D::kInfinity, LayerMask::GetMask({"Ball"}));
    EXPECT_EQ(balls.size(), 4u);

    // Stands between the start and ball0, so it is the nearest hit for as long as triggers count.
    auto* sensor = StaticBall("sensor", {-2, 0}, 0.2f);
    sensor->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    EXPECT_EQ(Physics2D::CircleCast({-3, 0}, 0.1f, {1, 0}).collider->gameObject()->name, "sensor");
    // The query switches are global and not part of a cast, so this one is set back before the
    // next cast.
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::CircleCast({-3, 0}, 0.1f, {1, 0}).collider->gameObject()->name, "ball0");
    Physics2D::queriesHitTriggers = true;

    // Starting inside ball1: reported at distance 0 against the direction, unless turned off.
    auto inside = Physics2D::CircleCastAll({1.1f, 0}, 0.1f, {1, 0});
    ASSERT_GE(inside.size(), 2u);
    EXPECT_EQ(inside[0].collider->gameObject()->name, "ball1");
    EXPECT_EQ(inside[0].distance, 0.0f);
    // The start lies to the right of ball1's centre, so a normal taken from the centres would
    // point to +1; an overlap at the start uses the reversed cast direction instead.
    EXPECT_NEAR(inside[0].normal.x, -1.0f, 1e-6f);
    Physics2D::queriesStartInColliders = false;
    EXPECT_EQ(Physics2D::CircleCast({1.1f, 0}, 0.1f, {1, 0}).collider->gameObject()->name, "ball2");
}

TEST_F(CircleCast, GuideRayBouncesOffWallAtCentroid) {
    // The aiming pattern: cast, reflect at the centroid about the normal, cast again.
    Vec2 dir = Vec2{1, 1}.Normalized();
    auto hit = Physics2D::CircleCast({3.0f, -3.0f}, 0.1f, dir);
    ASSERT_TRUE(hit);
    ASSERT_EQ(hit.collider->gameObject()->name, "wall");
    EXPECT_NEAR(hit.centroid.x, 4.8f, kTol);
    // At 45 degrees y rises as much as x: from 3.0 to 4.8 is 1.8.
    EXPECT_NEAR(hit.centroid.y, -3.0f + 1.8f, kTol);
    Vec2 out = Vec2::Reflect(dir, hit.normal);
    EXPECT_NEAR(out.x, -dir.x, 1e-3f);
    auto next = Physics2D::CircleCastAll(hit.centroid, 0.1f, out);
    ASSERT_FALSE(next.empty());
    // The wall it starts against is the first entry (or absent); the next object is a ball.
    size_t k = next[0].collider == hit.collider ? 1 : 0;
    ASSERT_LT(k, next.size());
    // The reflected path goes up and left from (4.8, -1.2) and passes about 0.42 from ball3's
    // centre, within the combined radius of 0.5.
    EXPECT_EQ(next[k].collider->gameObject()->layer, ballLayer);
}

TEST_F(CircleCast, RaycastAndOverlaps) {
    auto ray = Physics2D::Raycast({-3, 0}, {1, 0});
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.collider->gameObject()->name, "ball0");
    EXPECT_NEAR(ray.point.x, -0.4f, 1e-4f);
    EXPECT_EQ(Physics2D::RaycastAll({-3, 0}, {1, 0}).size(), 5u);
    EXPECT_EQ(Physics2D::OverlapPoint({2.1f, 0.1f})->gameObject()->name, "ball2");
    // Halfway between ball2 and ball3, 0.5 from both centres and so in the gap.
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.0f}), nullptr);
    auto near = Physics2D::OverlapCircleAll({1.5f, 0}, 0.2f);
    // ball1 and ball2 are 0.5 from the query's centre, less than 0.2 + 0.4.
    ASSERT_EQ(near.size(), 2u);
}
