// A shot ball between two frictionless elastic walls: the launch speed comes
// from one step of force, and it must survive many bounces without losing
// speed or passing through a wall.
#include <algorithm>
#include <cmath>

#include "tests/engine/physics/physics_fixture.hpp"

using namespace physics_test;

namespace {
struct BounceCase {
    float angleDeg;  // above the horizontal; 75° hits the walls at a shallow angle
};
class ElasticBounce : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};
}  // namespace

TEST_P(ElasticBounce, KeepsSpeedAndNeverTunnels) {
    Wall("left", {-2.6f, 0}, {0.4f, 4000});
    Wall("right", {2.6f, 0}, {0.4f, 4000});
    float a = GetParam().angleDeg * kDeg2Rad;
    Rigidbody2D* rb = Shot("ball", {0, 0}, {std::cos(a), std::sin(a)});

    Steps(1);  // the force acts for exactly one step
    ASSERT_NEAR(rb->velocity().Length(), kShotSpeed, 1e-3f);

    int bounces = 0;
    float lastVx = rb->velocity().x, worst = 0, maxAbsX = 0;
    for (int frame = 0; frame < 60 * 120 && bounces < 50; ++frame) {
        rt.Frame(1.0 / 60);
        Vec2 v = rb->velocity();
        worst = std::max(worst, std::fabs(v.Length() - kShotSpeed) / kShotSpeed);
        maxAbsX = std::max(maxAbsX, std::fabs(rb->gameObject()->transform().position().x));
        if ((v.x > 0) != (lastVx > 0)) ++bounces;
        lastVx = v.x;
    }
    EXPECT_GE(bounces, 50);
    EXPECT_LT(worst, 0.01f) << "relative speed drift";
    // Inner wall faces at |x| = 2.4; the centre stays a radius inside them.
    EXPECT_LT(maxAbsX, 2.4f - 0.1f + 0.01f);
    RecordProperty("worst_speed_drift", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(Angles, ElasticBounce, ::testing::Values(BounceCase{20}, BounceCase{60}, BounceCase{80}));
