/*
 * Runs particle systems on a 60 Hz clock and checks how many particles live, where they sit, how
 * they move and what colour reaches the screen. A test builds a system with MakeSystem, adjusts
 * its settings before the first step, then advances the shared runtime with Frames, or calls
 * Simulate directly where only emission matters. Expectations are tied to frame numbers, because a
 * particle born in a frame has age zero at the end of it. Results are read from the live particle
 * list or, for simulation space and over-lifetime effects, from rendered pixels at 50 px per unit.
 */
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/render/particle_system.hpp"
#include "tests/engine/render/render_fixture.hpp"

using namespace engine;

namespace {
class ParticleTest : public render_test::RenderFixture {
protected:
    // Settings are written after the component exists but before any frame runs, so callers can
    // still override them, lifetime included, and have the first burst use the new values.
    ParticleSystem* MakeSystem(float rate, std::vector<ParticleBurst> bursts, float duration, bool loop) {
        auto* go = GameObject::Create("fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 100;  // nothing dies while counting
        ps->main.duration = duration;
        ps->main.loop = loop;
        ps->emission.rateOverTime = rate;
        ps->emission.bursts = std::move(bursts);
        return ps;
    }
    // n frames advance the clock by n/60 s; the frame counts in the tests rest on this fixed step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0 / 60);
    }
};
}  // namespace

TEST_F(ParticleTest, BurstAndRateCountsAtSixtyFramesPerSecond) {
    struct Case {
        const char* what;
        float rate;
        std::vector<ParticleBurst> bursts;
        float duration;
        bool loop;
        std::vector<std::pair<int, int>> framesToCount;  // cumulative frames -> expected live particles
    };
    // Burst fields read as time, minimum, maximum, cycles, interval. A burst fires in the frame
    // that starts at its time: 0.25 s is 15 frames, so frame 15 still shows 0 and frame 16 shows
    // 2, with repeats 15 frames later at 31 and 46. In the same way a 1 s loop fires again in
    // frame 61, not 60.
    const Case cases[] = {
        {"burst at 0 fires in the first frame", 0, {{0, 12, 12, 1, 0}}, 5, false, {{1, 12}, {60, 12}}},
        {"30 per second: one every other frame", 30, {}, 5, true, {{1, 0}, {2, 1}, {60, 30}, {120, 60}}},
        {"rate stops at the end of a one-shot", 60, {}, 0.5f, false, {{30, 30}, {90, 30}}},
        {"a looping burst fires once per cycle", 0, {{0, 5, 5, 1, 0}}, 1, true, {{60, 5}, {61, 10}, {121, 15}}},
        {"repeating burst cycles",
         0,
         {{0.25f, 2, 2, 3, 0.25f}},
         5,
         false,
         {{15, 0}, {16, 2}, {31, 4}, {46, 6}, {200, 6}}},
    };
    system->SetPresentEnabled(false);  // counting only: skip rasterising
    for (const auto& c : cases) {
        auto* ps = MakeSystem(c.rate, c.bursts, c.duration, c.loop);
        int done = 0;
        for (auto [frames, expected] : c.framesToCount) {
            // Counts are cumulative, so only the difference is run: {1, 12}, {60, 12} means 1
            // frame, then 59 more.
            Frames(frames - done);
            done = frames;
            EXPECT_EQ(ps->particleCount(), expected) << c.what << " after " << frames << " frames";
        }
        Object::Destroy(ps->gameObject());
        Frames(1);
    }
}

TEST_F(ParticleTest, LifetimeEndsParticlesAndNonLoopingSystemsStopWithStopAction) {
    auto* ps = MakeSystem(0, {{0, 4, 4, 1, 0}}, 0.1f, false);
    ps->main.startLifetime = 0.5f;
    ps->main.stopAction = ParticleStopAction::Destroy;
    // The Ref is what gets tested at the end, since ps must not be touched once the effect has
    // destroyed itself.
    Ref<GameObject> go = ps->gameObject();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_TRUE(ps->isPlaying());
    Frames(29);  // aged 29/60 s: still alive
    EXPECT_EQ(ps->particleCount(), 4);
    // Frame 31 brings the age to 30/60 s, the full lifetime; the second frame leaves room for the
    // stop action to take effect.
    Frames(2);
    EXPECT_FALSE(go);  // all dead, duration over: the effect removed itself
}

TEST_F(ParticleTest, MaxParticlesStopClearAndReplayOnActivation) {
    auto* ps = MakeSystem(0, {{0, 50, 50, 1, 0}}, 1, false);
    ps->main.maxParticles = 20;
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 20);  // stopping lets the live ones finish
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);  // playOnAwake: plays again when it comes back
    EXPECT_TRUE(ps->isPlaying());
    // Activation only restarts playback; the burst itself needs a frame, and is again cut from 50
    // to 20 by maxParticles.
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleTest, SimulationIsDeterministicForASeed) {
    auto run = [&]() {
        // Reseeding inside the lambda gives both runs the same random sequence; seeding once
        // outside would let the second run continue where the first stopped.
        Random::Seed(1234);
        auto* ps = MakeSystem(40, {{0, 10, 20, 1, 0}}, 2, true);
        ps->main.startSpeed = {1, 4};
        ps->main.startSize = {0.1f, 0.3f};
        ps->main.startLifetime = {0.5f, 1.5f};
        ps->main.gravityModifier = 0.5f;
        ps->shape.shape = ParticleShapeType::Circle;
        ps->shape.radius = 0.5f;
        Frames(45);
        // The particles are copied out because the system is destroyed before the comparison.
        std::vector<Particle> out = ps->particles();
        Object::Destroy(ps->gameObject());
        Frames(1);
        return out;
    };
    auto a = run(), b = run();
    // Burst size (10 to 20) and lifetimes (0.5 to 1.5 s, against 0.75 s simulated) are random, so
    // equal counts are already part of the check, and the loop below relies on them for its
    // indexing.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].startSize, b[i].startSize);
    }
}

TEST_F(ParticleTest, ShapesEmitWhereAndWhereTheyShould) {
    auto* ps = MakeSystem(0, {{0, 200, 200, 1, 0}}, 1, false);
    ps->main.startSpeed = 1;
    ps->transform().SetPosition({2, 3, 0});
    // In world space the stored positions include the emitter's {2, 3}, which the loop subtracts
    // to get back to shape coordinates.
    ps->main.simulationSpace = SimulationSpace::World;
    struct Case {
        ParticleShapeType type;
        float radius, thickness, angle, arc;
    };
    for (Case c : {Case{ParticleShapeType::Circle, 1, 0, 0, 360}, Case{ParticleShapeType::Circle, 1, 1, 0, 90},
                   Case{ParticleShapeType::Cone, 0, 1, 20, 360}, Case{ParticleShapeType::Box, 0, 1, 0, 360}}) {
        // Particles here live 100 s, so the previous shape's must be cleared or they would be
        // judged by the new shape's rules. Stop followed by Play makes the burst at time 0 fire
        // again.
        ps->Clear();
        ps->Stop();
        ps->shape.shape = c.type;
        ps->shape.radius = c.radius;
        ps->shape.radiusThickness = c.thickness;
        ps->shape.angle = c.angle;
        ps->shape.arc = c.arc;
        ps->shape.boxSize = {2, 1};
        ps->Play();
        // At speed 1 this step moves a particle by at most 0.0001 units, well inside the 0.001
        // tolerance, so positions still show where it was emitted.
        ps->Simulate(1e-4f);
        ASSERT_EQ(ps->particleCount(), 200);
        for (const Particle& p : ps->particles()) {
            Vec2 local = p.position - Vec2{2, 3};
            Vec2 dir = p.velocity.Normalized();
            switch (c.type) {
                case ParticleShapeType::Circle:
                    if (c.thickness == 0) {
                        EXPECT_NEAR(local.Length(), 1, 1e-3f);  // rim only
                    } else {
                        EXPECT_LE(local.Length(), 1 + 1e-3f);
                    }
                    if (c.arc == 90) {
                        EXPECT_TRUE(dir.x >= -1e-3f && dir.y >= -1e-3f);  // first quadrant
                    }
                    break;
                // The cone opens around +y, so a direction within 20 degrees of it has a y part of
                // at least cos 20°, about 0.94.
                case ParticleShapeType::Cone: EXPECT_GE(dir.y, std::cos(20 * kDeg2Rad) - 1e-3f); break;
                case ParticleShapeType::Box:
                    // Half of the {2, 1} box on either side of the emitter; its particles all head
                    // straight up.
                    EXPECT_LE(std::fabs(local.x), 1 + 1e-3f);
                    EXPECT_LE(std::fabs(local.y), 0.5f + 1e-3f);
                    EXPECT_NEAR(dir.y, 1, 1e-4f);
                    break;
                default: break;
            }
        }
    }
}

TEST_F(ParticleTest, LocalSpaceParticlesFollowTheEmitterWorldSpaceOnesDoNot) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        auto* ps = MakeSystem(0, {{0, 1, 1, 1, 0}}, 1, false);
        ps->main.startSpeed = 0;
        ps->main.startSize = 1;
        ps->main.startColor = {1, 1, 0, 1};
        ps->shape.shape = ParticleShapeType::Point;
        ps->main.simulationSpace = space;
        ps->sprite = Sprite::Create(render_test::SolidTexture({1, 1, 1, 1}));
        Frames(1);
        // Moving 3 units shifts the emitter by 150 px. The particle is 50 px wide and has no
        // speed, so the old and new spots do not overlap and exactly one of the two pixels should
        // be yellow.
        ps->transform().SetPosition({3, 0, 0});
        Frames(1);
        bool atNew = Pixel(270 + 150, 480) == (render_test::Rgb{255, 255, 0});
        bool atOld = Pixel(270, 480) == (render_test::Rgb{255, 255, 0});
        EXPECT_EQ(atNew, space == SimulationSpace::Local);
        EXPECT_EQ(atOld, space == SimulationSpace::World);
        Object::Destroy(ps->gameObject());
        Frames(1);
    }
}

TEST_F(ParticleTest, OverLifetimeModulesAndRunTimeStartColour) {
    auto* ps = MakeSystem(0, {{0, 1, 1, 1, 0}}, 1, false);
    ps->main.startSpeed = 0;
    ps->main.startLifetime = 1;
    ps->main.startSize = 2;
    ps->main.startColor = {1, 0, 0, 1};
    ps->shape.shape = ParticleShapeType::Point;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = Curve::Linear(1, 0);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::Between({1, 1, 1, 1}, {0, 0, 0, 1});
    ps->sprite = Sprite::Create(render_test::SolidTexture({1, 1, 1, 1}));
    // Born in frame 1, the particle is 30/60 s old after frame 31. Size 2 times 0.5 gives 1 unit,
    // or 50 px, and red times mid-grey gives about 128.
    Frames(31);  // half its life: 1 unit across, half-dark red
    auto px = Pixel(270 + 20, 480);
    EXPECT_NEAR(px.r, 128, 6);
    EXPECT_EQ(Pixel(270 + 30, 480), (render_test::Rgb{0, 0, 0}));  // 25 px half width
    ps->main.startColor = {0, 1, 0, 1};                            // applies to new particles only
    ps->Emit(1);
    // New particles are appended, so back() is the emitted green one and front() the original,
    // which keeps the start colour stored at its birth.
    EXPECT_EQ(ps->particles().back().startColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(ps->particles().front().startColor, (Color{1, 0, 0, 1}));
}
