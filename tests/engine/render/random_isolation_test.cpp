/*
 * Plays the same 90 frames twice from one seed, first bare and then with a particle system and
 * camera shakes running, and compares the numbers the game drew from Random. Equal lists show that
 * the effects took nothing from the game's sequence. Both passes share the fixture's runtime and
 * camera.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/tween/tweens.hpp"
#include "tests/engine/render/render_fixture.hpp"

using namespace engine;

namespace {
class RandomIsolationTest : public render_test::RenderFixture {
protected:
    // Game draws made before each of 90 frames, with or without effects
    // running: a looping particle system with random counts, speeds, sizes and
    // directions, and a camera shake started every 20 frames.
    std::vector<float> GameDraws(bool effects, int* particlesSeen) {
        // Seeding at the start of each call gives both passes the same sequence, so the lists can
        // differ only if something between the draws uses it up.
        Random::Seed(11);
        ParticleSystem* ps = nullptr;
        if (effects) {
            ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
            ps->main.startLifetime = {0.3f, 0.8f};
            ps->main.startSpeed = {1, 4};
            ps->main.startSize = {0.1f, 0.3f};
            ps->main.randomBetweenTwoColors = true;
            ps->emission.rateOverTime = 40;
            ps->emission.bursts = {{0, 5, 15, 0, 0.25f}};
            ps->shape.shape = ParticleShapeType::Circle;
            ps->shape.radius = 0.5f;
            ps->shape.randomDirection = true;
        }
        std::vector<float> draws;
        for (int frame = 0; frame < 90; ++frame) {
            draws.push_back(static_cast<float>(Random::Range(1, 8)));
            draws.push_back(Random::Range(-3.0f, 3.0f));
            if (effects && frame % 20 == 0) Tweens::ShakePosition(camera->transform(), 0.3f, 0.2f, 10, 90.0f);
            rt.Frame(1.0 / 60);
            // The peak is kept because particles die during the run. The bare pass never writes
            // here.
            if (ps) *particlesSeen = std::max(*particlesSeen, ps->particleCount());
        }
        if (ps) Object::Destroy(ps->gameObject());
        // Runs after the last draw, so it adds nothing to the returned list.
        rt.Frame(1.0 / 60);
        return draws;
    }
};
}  // namespace

TEST_F(RandomIsolationTest, ParticlesAndShakesLeaveTheGameDrawsAlone) {
    int particles = 0;
    std::vector<float> plain = GameDraws(false, &particles);
    std::vector<float> withEffects = GameDraws(true, &particles);
    EXPECT_GT(particles, 10);  // the effects did run and draw
    EXPECT_EQ(plain, withEffects);
}
