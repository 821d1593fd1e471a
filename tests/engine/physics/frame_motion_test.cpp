// A body moving at constant speed must move on every displayed frame: the
// fixed step matches the 1/60 s frame, and frames that come a little early or
// late (a window's measured frame time) still run one step each.
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.hpp"

using namespace physics_test;

namespace {
struct Timing {
    const char* name;
    std::vector<double> pattern;  // frame times in seconds, repeated
};
}  // namespace

TEST(FrameMotion, ConstantSpeedBodyAdvancesOnEveryFrame) {
    const std::vector<Timing> timings = {
        {"exact 1/60 s", {1.0 / 60}},
        {"jittered by up to 3 ms", {1.0 / 60 + 0.003, 1.0 / 60 - 0.003, 1.0 / 60 - 0.001, 1.0 / 60 + 0.001}},
    };
    for (const Timing& timing : timings) {
        SCOPED_TRACE(timing.name);
        Runtime run;  // a fresh loop: the step phase starts anew
        auto* go = GameObject::Create("mover");
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        go->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        rb->SetVelocity({kShotSpeed, 0});
        float last = go->transform().position().x;
        std::string wrong;  // frames that did not advance by one step's distance
        for (int frame = 1; frame <= 120; ++frame) {
            run.Frame(timing.pattern[static_cast<size_t>(frame - 1) % timing.pattern.size()]);
            const float x = go->transform().position().x;
            if (std::fabs((x - last) - kShotSpeed / 60) > 1e-4f) {
                wrong += ' ';
                wrong += std::to_string(frame);  // not " " + ...: g++ 12 -Wrestrict false positive
            }
            last = x;
        }
        EXPECT_EQ(wrong, "");
    }
}
