/*
 * Builds one scene from sprites, a line renderer and two particle systems, runs it for 20 frames
 * and saves the picture. The checks are loose on purpose of lasting through art changes: the file
 * was written, particles are alive, and two chosen pixels differ from the background. Resource
 * roots and the sprite cache are static, so the test sets them first and resets them at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/random.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/resources/resources.hpp"
#include "tests/engine/render/render_fixture.hpp"

using namespace engine;

// A small board of balls, an aiming line with one bounce and two effects,
// written to <build>/test_out/render/scene.png for a person to look at. Uses
// the baked ball art when it exists, generated discs otherwise.
class SceneSnapshotTest : public render_test::RenderFixture {};

TEST_F(SceneSnapshotTest, BoardLineAndEffects) {
    Random::Seed(7);
    Resources::SetRoots({HEXPOP_GEN_ASSETS});
    Sprite::ClearCache();
    const bool baked = std::filesystem::exists(std::filesystem::path(HEXPOP_GEN_ASSETS) / "sprites/ball/ball_1.png");
    camera->backgroundColor = Color::FromBytes(24, 32, 58);
    const Color tints[] = {{1, 0.3f, 0.3f, 1}, {0.3f, 0.6f, 1, 1}, {0.4f, 0.9f, 0.4f, 1}, {1, 0.85f, 0.3f, 1}};
    // Even rows hold 11 balls and odd rows 10, shifted by 0.49, half the 0.98 spacing, so each odd
    // ball sits between two of the row above.
    for (int row = 0; row < 6; ++row)
        for (int col = -5; col <= (row % 2 ? 4 : 5); ++col) {
            auto* go = GameObject::Create("ball");
            go->transform().SetPosition({col * 0.98f + (row % 2 ? 0.49f : 0), 8.6f - row * 0.85f, 0});
            auto* sr = go->AddComponent<SpriteRenderer>();
            // The 20 keeps the sum positive, since col * 3 goes down to -15 and a negative
            // remainder would index before the array. Row 0, column -5 gives 5 % 4 = 1, the second
            // tint or ball_2.
            int kind = (row * 7 + col * 3 + 20) % 4;
            if (baked) {
                sr->sprite = Sprite::Load("sprites/ball/ball_" + std::to_string(kind + 1));
                go->transform().SetLocalScale({0.75f, 0.75f, 1});
            } else {
                sr->sprite = Sprite::Create(TextureCache::SolidCircle(96));
                sr->color = tints[kind];
            }
            sr->SetSortingLayerName("Ball");
        }
    auto* line = GameObject::Create("guide")->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vec3>{{0, -7, 0}, {5.2f, -1, 0}, {1.5f, 3.6f, 0}});
    line->SetWidth(0.25f, 0.1f);
    line->startColor = {1, 1, 1, 0.9f};
    line->endColor = {1, 1, 1, 0.2f};
    line->material.color = {0.5f, 0.8f, 1, 1};

    auto* boom = GameObject::Create("burst")->AddComponent<ParticleSystem>();
    boom->transform().SetPosition({-2.5f, 4, 0});
    boom->main.loop = false;
    boom->main.startLifetime = {0.6f, 1.2f};
    boom->main.startSpeed = {2, 5};
    boom->main.startSize = {0.2f, 0.6f};
    boom->main.startColor = {1, 0.6f, 0.2f, 1};
    boom->main.gravityModifier = 0.3f;
    // With no steady rate and no loop, the particles come from the burst alone.
    boom->emission.rateOverTime = 0;
    boom->emission.bursts = {{0, 60, 60, 1, 0}};
    boom->shape.shape = ParticleShapeType::Circle;
    boom->shape.radius = 0.2f;
    boom->colorOverLifetime.enabled = true;
    boom->blend = BlendMode::Additive;
    boom->SetSortingLayerName("Effect");

    auto* trail = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    trail->transform().SetPosition({0, -7, 0});
    trail->main.startLifetime = 1.0f;
    trail->main.startSpeed = {1, 3};
    trail->main.startSize = {0.1f, 0.3f};
    trail->main.startColor = {0.6f, 0.9f, 1, 1};
    trail->emission.rateOverTime = 80;
    trail->shape.angle = 30;
    trail->shape.radius = 0;
    trail->sizeOverLifetime.enabled = true;
    trail->SetSortingLayerName("Effect");

    // Twenty frames are a third of a second. That is less than the burst's shortest lifetime of
    // 0.6 s, so its particles are still alive, and the sparks at 80 a second have made about 26,
    // well over the 10 checked below.
    for (int i = 0; i < 20; ++i) rt.Frame(1.0 / 60);
    std::filesystem::path out = std::filesystem::path(HEXPOP_BINARY_DIR) / "test_out" / "render" / "scene.png";
    ASSERT_TRUE(backend->SavePng(out));
    EXPECT_GT(boom->particleCount(), 0);
    EXPECT_GT(trail->particleCount(), 10);
    // The top-left ball and the line's start are drawn over the background.
    auto bg = render_test::ToRgb(camera->backgroundColor);
    // The first ball is at world (-4.9, 8.6), which is pixel (270 - 245, 480 - 430) = (25, 50),
    // its centre.
    EXPECT_NE(Pixel(270 - 5 * 49, 480 - static_cast<int>(8.6f * 50)), bg);
    EXPECT_NE(Pixel(270 + 2, 480 + 7 * 50 - 20), bg);
    Resources::SetRoots({});
    Sprite::ClearCache();
}
