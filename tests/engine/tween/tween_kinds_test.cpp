// Exact values at known frames for every kind of tween.
#include <cmath>
#include <vector>

#include "engine/tween/tweens.hpp"
#include "tests/engine/tween/tween_fixture.hpp"

using namespace engine;
using tween_test::Tint;
using tween_test::TweenTest;

using TweenKinds = TweenTest;

TEST_F(TweenKinds, MoveLinearReachesEndOnItsLastFrame) {
    auto* go = Make();
    go->transform().SetPosition({1, 2, 0});
    int completes = 0, updates = 0;
    Tween t = Tweens::Move(go->transform(), {4, 8, 0}, 0.5f)
                  .SetEase(Ease::Linear)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; });
    // Half of the time: 1 plus half of 3 is 2.5, and 2 plus half of 6 is 5.
    Frames(15);
    EXPECT_NEAR(go->transform().position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(go->transform().position().y, 5.0f, 1e-4f);
    // Stops on frame 29, so that a completion one frame early would be caught.
    Frames(14);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(t.IsPlaying());
    Frames(1);
    EXPECT_EQ(go->transform().position(), Vec3(4, 8, 0));
    EXPECT_EQ(completes, 1);
    // The last frame raises an update as well as the completion, which makes 30 updates for 30
    // frames.
    EXPECT_EQ(updates, 30);
    EXPECT_FALSE(t.IsActive());
    // More frames after the end must not complete the tween again.
    Frames(5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenKinds, DefaultEaseIsOutQuad) {
    auto* go = Make();
    Tweens::MoveX(go->transform(), 1.0f, 0.5f);
    Frames(15);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear move would stand at 0.5.
    EXPECT_NEAR(go->transform().position().x, 0.75f, 1e-4f);
}

TEST_F(TweenKinds, AxisScaleRotateAndLocalMoves) {
    auto* parent = Make("parent");
    parent->transform().SetPosition({10, 0, 0});
    // The parent moves and shrinks at the same time, so the child is checked in local space, where
    // neither has an influence.
    auto* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({1, 1, 0});
    // Five tweens run at once on two transforms. Each has to write its own part and leave the rest
    // alone: the child's local x must stay 1 while y changes, and the parent's x scale must stay 1
    // while its y scale shrinks.
    Tweens::LocalMoveY(child->transform(), 3.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::MoveX(parent->transform(), 12.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::Scale(child->transform(), 3.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::ScaleY(parent->transform(), 0.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::LocalRotate(child->transform(), 90.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(child->transform().localPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(child->transform().localPosition().x, 1.0f, 1e-6f);
    EXPECT_NEAR(parent->transform().position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(child->transform().localScale().x, 2.0f, 1e-4f);
    // Scale with a single number drives the three axes together, z included.
    EXPECT_NEAR(child->transform().localScale().z, 2.0f, 1e-4f);
    EXPECT_NEAR(parent->transform().localScale().y, 0.5f, 1e-4f);
    EXPECT_NEAR(parent->transform().localScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(child->transform().localRotation(), 45.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(child->transform().localPosition(), Vec3(1, 3, 0));
    EXPECT_EQ(child->transform().localScale(), Vec3(3, 3, 3));
    EXPECT_FLOAT_EQ(child->transform().localRotation(), 90.0f);
}

TEST_F(TweenKinds, FadeAndColourOfAColorCarrier) {
    auto* go = Make();
    auto* tint = go->AddComponent<Tint>();
    tint->color = {1, 0, 0, 1};
    Tweens::Fade(*tint, 0.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-4f);
    // A fade changes alpha alone; the other channels keep their values.
    EXPECT_EQ(tint->color.r, 1.0f);
    Frames(30);
    EXPECT_EQ(tint->color.a, 0.0f);

    // Starts from what the fade left, red with alpha 0, so alpha climbs to 0.5 here along with
    // green while red falls.
    Tweens::ColorTo(*tint, {0, 1, 0, 1}, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(tint->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(tint->color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(tint->color, Color(0, 1, 0, 1));
}

TEST_F(TweenKinds, ValueTweensOfEveryType) {
    float f = 2;
    int i = 0;
    Vec2 v2{0, 0};
    Vec3 v3{1, 1, 1};
    Color c = Color::Black();
    std::vector<float> steps;
    // The getter supplies the start value and the setter receives each new one, so the tween needs
    // no object. The list records the setter's calls.
    Tweens::To<float>([&] { return f; },
                      [&](float x) {
                          f = x;
                          steps.push_back(x);
                      },
                      4.0f, 0.5f)
        .SetEase(Ease::Linear);
    Tweens::To<int>([&] { return i; }, [&](int x) { i = x; }, 10, 0.5f).SetEase(Ease::Linear);
    Tweens::To<Vec2>([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{2, -2}, 0.5f).SetEase(Ease::Linear);
    Tweens::To<Vec3>([&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3{3, 3, 3}, 0.5f).SetEase(Ease::Linear);
    Tweens::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color::White(), 0.5f).SetEase(Ease::Linear);
    // 0.2 of 0.5 s is a fraction of 0.4. The float goes from 2 to 4 and reads 2 + 0.4 * 2 = 2.8;
    // the z of the Vec3 goes from 1 to 3 and reads 1.8.
    Frames(12);  // 0.2 s
    EXPECT_NEAR(f, 2.8f, 1e-4f);
    EXPECT_EQ(i, 4);
    EXPECT_NEAR(v2.x, 0.8f, 1e-4f);
    EXPECT_NEAR(v3.z, 1.8f, 1e-4f);
    EXPECT_NEAR(c.g, 0.4f, 1e-4f);
    // Black and white share the same alpha, so it must hold still while the colour channels move.
    EXPECT_EQ(c.a, 1.0f);
    Frames(18);
    EXPECT_EQ(f, 4.0f);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(v2, Vec2(2, -2));
    // One setter call per frame, with none extra at creation or at the end.
    EXPECT_EQ(steps.size(), 30u);

    // Begins at -1, outside the tween's range, so a setter that was never called could not pass
    // for a real value.
    float g = -1;
    Tweens::Value(0.0f, 1.0f, 0.25f, [&](float x) { g = x; }).SetEase(Ease::Linear);
    Frames(3);
    EXPECT_NEAR(g, 0.2f, 1e-4f);
}

TEST_F(TweenKinds, RelativeAndSpeedBasedMoves) {
    auto* go = Make();
    go->transform().SetPosition({1, 0, 0});
    // Two tweens share one transform on different axes and end at different times, y after 18
    // frames and x after 30.
    Tweens::MoveY(go->transform(), 30.0f, 0.3f).SetRelative().SetEase(Ease::Linear);
    Tweens::MoveX(go->transform(), 4.0f, 6.0f).SetSpeedBased().SetEase(Ease::Linear);  // 3 units at 6/s: 0.5 s
    Frames(18);
    EXPECT_EQ(go->transform().position().y, 30.0f);
    // Frame 29 of 30 on the x move: 1 + 3 * 29 / 30 = 3.9.
    Frames(11);
    EXPECT_NEAR(go->transform().position().x, 1.0f + 3.0f * 29.0f / 30.0f, 1e-4f);
    Frames(1);
    EXPECT_EQ(go->transform().position().x, 4.0f);
}

TEST_F(TweenKinds, PathPassesThroughWaypointsAtConstantSpeed) {
    auto* go = Make();
    Tween t = Tweens::Path(go->transform(), {{1, 1, 0}, {2, 0, 0}}, 1.0f, PathSpace::World, 10).SetEase(Ease::Linear);
    // Collects the position of each frame, so that the spacing can be compared once the path is
    // done.
    std::vector<Vec3> seen;
    t.OnUpdate([&] { seen.push_back(go->transform().position()); });
    Frames(30);
    // Symmetric path: half of its length is the middle waypoint.
    EXPECT_NEAR(go->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(go->transform().position().y, 1.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(go->transform().position(), Vec3(2, 0, 0));
    // Even steps along the curve.
    float first = Vec3::Distance(seen[1], seen[2]);
    for (size_t k = 2; k + 1 < seen.size(); ++k) EXPECT_NEAR(Vec3::Distance(seen[k], seen[k + 1]), first, first * 0.1f);

    // Local path under a moved parent.
    auto* parent = Make("parent");
    // Far from the origin, so a local path taken for a world path would miss by 100 units.
    parent->transform().SetPosition({100, 0, 0});
    auto* child = GameObject::Create("child", &parent->transform());
    Tweens::Path(child->transform(), {{0, 1, 0}, {0, 2, 0}}, 0.5f, PathSpace::Local).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_EQ(child->transform().localPosition(), Vec3(0, 2, 0));
    EXPECT_EQ(child->transform().position(), Vec3(100, 2, 0));
}

TEST_F(TweenKinds, JumpArcsAboveTheStraightMove) {
    auto* go = Make();
    go->transform().SetPosition({0, 4, 0});
    // The arc comes on top of the straight line as 4 * u * (1 - u) times the height, where u is
    // the progress within one jump. It is zero at both ends, so the jump lands exactly on its
    // target.
    Tweens::Jump(go->transform(), {2, -6, 0}, 6.0f, 1, 1.0f).SetEase(Ease::Linear);
    Frames(30);  // half way: straight line at (1, -1), plus the full height
    EXPECT_NEAR(go->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(go->transform().position().y, -1.0f + 6.0f, 1e-4f);
    Frames(15);  // three quarters: arc 4 * 0.75 * 0.25 = 0.75 of the height
    EXPECT_NEAR(go->transform().position().y, 4.0f - 10.0f * 0.75f + 6.0f * 0.75f, 1e-4f);
    Frames(15);
    EXPECT_EQ(go->transform().position(), Vec3(2, -6, 0));

    // Two jumps: back on the line at the middle.
    go->transform().SetPosition({0, 0, 0});
    Tweens::Jump(go->transform(), {4, 0, 0}, 1.0f, 2, 0.5f).SetEase(Ease::Linear);
    // Half of the time is the end of the first of the two jumps, where the arc touches the line
    // again. A single jump would be at its full height of 1 here.
    Frames(15);
    EXPECT_NEAR(go->transform().position().y, 0.0f, 1e-4f);
}

TEST_F(TweenKinds, ShakeStaysWithinStrengthAndReturnsToRest) {
    // Plays one shake from a given seed on a new object and returns the positions it passed
    // through, so that runs can be compared.
    auto run = [&](uint64_t seed) {
        // Seeded before the shakes are made, because whatever random numbers they draw must come
        // from the same point of the stream in each run.
        Random::Seed(seed);
        auto* go = Make();
        go->transform().SetLocalPosition({5, 5, 0});
        go->transform().SetLocalScale({1, 1, 1});
        std::vector<Vec3> path;
        Tweens::ShakePosition(go->transform(), 0.5f, 0.1f, 8, 90.0f).OnUpdate([&, go] {
            path.push_back(go->transform().localPosition());
        });
        Tweens::ShakeScale(go->transform(), 0.5f, 0.1f, 8, 90.0f);
        // Both shakes last 30 frames and so end inside this call, while the path that the callback
        // refers to still exists.
        Frames(30);
        EXPECT_EQ(go->transform().localPosition(), Vec3(5, 5, 0));
        EXPECT_EQ(go->transform().localScale(), Vec3(1, 1, 1));
        float largest = 0;
        for (Vec3 p : path) largest = std::max(largest, Vec3::Distance(p, {5, 5, 0}));
        // The upper bound is the strength plus a little rounding. The lower bound catches a shake
        // that hardly moves, which would pass the other checks.
        EXPECT_LE(largest, 0.1f + 1e-5f);
        EXPECT_GT(largest, 0.02f);
        return path;
    };
    auto a = run(7), b = run(7), c = run(8);
    // Compared without tolerance: the same seed must repeat the motion exactly, and another seed
    // must change it.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(TweenKinds, DelayedCallInGameAndRealTime) {
    int game = 0, real = 0;
    Tweens::DelayedCall(0.5f, [&] { ++game; });
    Tweens::DelayedCall(
        0.5f, [&] { ++real; }, true);
    rt.SetTimeScale(0);
    // At time scale 0 these frames bring 0.5 s to the real-time call and none to the other, which
    // later still needs its full 30 frames.
    Frames(30);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    rt.SetTimeScale(1);
    Frames(29);
    EXPECT_EQ(game, 0);
    Frames(1);
    EXPECT_EQ(game, 1);
}
