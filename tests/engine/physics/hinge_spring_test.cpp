// The swinging board: a dynamic body on a world hinge with a restoring spring.
#include <algorithm>
#include <cmath>

#include "tests/engine/physics/physics_fixture.hpp"

using namespace physics_test;

namespace {
class HingeTest : public PhysicsTest {
protected:
    // Board of seven ball children around its hinge at (0, 4).
    Rigidbody2D* Board(HingeJoint2D** hingeOut) {
        auto* board = GameObject::Create("board");
        board->transform().SetPosition({0, 4, 0});
        auto* rb = board->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetMass(5.0f);
        rb->SetAngularDrag(0);
        for (int i = 0; i < 7; ++i) {
            // StaticBall sets a world position, here the origin, so the local position set below
            // is what puts the ball on the board.
            auto* b = StaticBall(Name("b", i), {}, 0.45f, &board->transform());
            // Ball 0 sits on the hinge and balls 1 to 6 on a unit circle around it, at 60, 120 and
            // so on up to 360 degrees, which keeps the board balanced about its pivot.
            Vec2 p = i == 0 ? Vec2{} : Rotate({1, 0}, 60.0f * i);
            b->transform().SetLocalPosition(Vec3(p));
        }
        auto* hinge = board->AddComponent<HingeJoint2D>();
        hinge->useSpring = true;
        *hingeOut = hinge;
        return rb;
    }
};
}  // namespace

TEST_F(HingeTest, SpringReturnsPushedBoardTowardRest) {
    struct Case {
        float frequency, ratio, stiffness, damping;
    };
    // The first case describes the spring by frequency and damping ratio, the second by stiffness
    // and damping; the other pair stays zero.
    for (Case c : {Case{1.0f, 0.3f, 0, 0}, Case{0, 0, 20.0f, 4.0f}}) {
        SCOPED_TRACE(c.frequency);
        HingeJoint2D* hinge = nullptr;
        Rigidbody2D* rb = Board(&hinge);
        hinge->springFrequency = c.frequency;
        hinge->springDampingRatio = c.ratio;
        hinge->springStiffness = c.stiffness;
        hinge->springDamping = c.damping;
        Steps(1);
        ASSERT_TRUE(hinge->isCreated());

        // A shot's push off-centre, as the level controller applies it for one step.
        rb->AddForceAtPosition({-300, 0}, {0.5f, 5.0f});
        float peak = 0, lastSecond = 0;
        bool crossedRest = false;
        for (int i = 0; i < 60 * 6; ++i) {
            rt.Frame(1.0 / 60);
            float a = hinge->jointAngle();
            peak = std::max(peak, std::fabs(a));
            if (i >= 60 * 5) lastSecond = std::max(lastSecond, std::fabs(a));
            // The push points left and acts 1 unit above the hinge, so its torque is +300 and the
            // board first turns to positive angles. A negative angle after a peak above 1 degree
            // means it swung back.
            if (peak > 1.0f && a < 0) crossedRest = true;
            Vec2 p = rb->gameObject()->transform().position().xy();
            ASSERT_NEAR(p.x, 0.0f, 2e-3f) << "the hinge holds its point";
            ASSERT_NEAR(p.y, 4.0f, 2e-3f);
        }
        EXPECT_GT(peak, 5.0f) << "the push turned the board";
        EXPECT_TRUE(crossedRest) << "swung back through rest";
        EXPECT_LT(lastSecond, 0.15f * peak) << "settling toward rest";
        RecordProperty("peak_deg", std::to_string(peak));
        RecordProperty("last_second_deg", std::to_string(lastSecond));
        EXPECT_NEAR(rb->gameObject()->transform().rotation(), hinge->jointAngle(), 1e-3f);
        // The next case builds the same board in the same place, so this one is destroyed and a
        // frame run to finish the job.
        Object::Destroy(rb->gameObject());
        Frames(1);
    }
}

TEST_F(HingeTest, LimitsHoldWithoutSpring) {
    HingeJoint2D* hinge = nullptr;
    Rigidbody2D* rb = Board(&hinge);
    hinge->useSpring = false;
    hinge->useLimits = true;
    hinge->limits = {-10, 10};
    // With no gravity, angular drag or spring, the limit has to stop this spin, so the angle must
    // end close to +10 and not merely below it.
    rb->SetAngularVelocity(360);
    Frames(60);
    EXPECT_LE(hinge->jointAngle(), 10.5f);
    EXPECT_GE(hinge->jointAngle(), 9.0f);
}
