// Time and allocations of one frame, piece by piece: the physics sync of a
// board of resting balls, tweens with callbacks, a canvas of images, the
// render system's lists, and all of it together in a level at rest (see
// tests/support/resting_level.hpp). "allocs/frame" counts operator new.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_factory.hpp"
#include "tests/support/alloc_counter.hpp"
#include "tests/support/resting_level.hpp"

namespace {

using engine::GameObject;

// Runs `frame` once per iteration after a warm-up and reports its allocations.
template <typename Fn>
void Measure(benchmark::State& state, Fn frame) {
    for (int i = 0; i < 120; ++i) frame();
    long long allocations = 0;
    for (auto _ : state) {
        testsupport::AllocationScope scope;
        frame();
        allocations += scope.count();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// 150 static circles under a board object, stepped every frame.
void BM_PhysicsRestingCircles(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Runtime rt;
    auto* board = GameObject::Create("board");
    auto* tilemap = GameObject::Create("tilemap", &board->transform());
    for (int i = 0; i < 150; ++i) {
        auto* go = GameObject::Create("ball", &tilemap->transform());
        go->transform().SetLocalPosition({-4.5f + i % 10, 8.0f - (i / 10) * 0.86f, 0});
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.495f);
    }
    Measure(state, [&] { rt.Frame(1.0 / 60); });
    state.counters["steps/frame"] =
        static_cast<double>(engine::PhysicsWorld::Get().stepCount()) / static_cast<double>(rt.frameCount());
}
BENCHMARK(BM_PhysicsRestingCircles)->Unit(benchmark::kMicrosecond);

// 100 looping tweens, each with an update callback that captures three values.
void BM_TweenCallbacks(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Runtime rt;
    int calls = 0;
    for (int i = 0; i < 100; ++i) {
        auto* go = GameObject::Create("t");
        engine::Tweens::Move(go->transform(), {1, 2, 0}, 0.5f + 0.01f * i)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .OnUpdate([&calls, go, i] { calls += go && i >= 0; });
    }
    Measure(state, [&] { rt.Frame(1.0 / 60); });
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_TweenCallbacks)->Unit(benchmark::kMicrosecond);

// A canvas of 186 images three levels deep, drawn into the list every frame.
void BM_UiImages(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Runtime rt;
    engine::RenderSystem rs;
    engine::Screen::SetResolution(540, 960);
    auto* canvas = engine::ui::CreateCanvas("Canvas");
    for (int p = 0; p < 6; ++p) {
        auto* panel = engine::ui::CreateUiObject("panel", &canvas->transform(), {1000, 300}, {0, 750.0f - p * 300});
        panel->AddComponent<engine::ui::Image>();
        for (int i = 0; i < 30; ++i) {
            auto* icon = engine::ui::CreateUiObject("icon", &panel->transform(), {30, 30}, {-450.0f + i * 31.0f, 0});
            icon->AddComponent<engine::ui::Image>()->color = {0.5f, 1, 0.5f, 1};
        }
    }
    Measure(state, [&] { rs.BuildDrawList(); });
    state.counters["commands"] = rs.lastStats().commands;
}
BENCHMARK(BM_UiImages)->Unit(benchmark::kMicrosecond);

// 300 sprites gathered, sorted and submitted by the render system.
void BM_RenderLists(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Runtime rt;
    engine::RenderSystem rs;
    engine::Screen::SetResolution(540, 960);
    auto* cam = GameObject::Create("cam");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    engine::SpritePtr ball = engine::Sprite::Create(engine::TextureCache::SolidCircle(64));
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::Create("s");
        go->transform().SetPosition({-5.0f + (i % 20) * 0.5f, -9.0f + (i / 20) * 1.2f, 0});
        go->AddComponent<engine::SpriteRenderer>(ball)->sortingOrder = i % 3;
    }
    Measure(state, [&] { rs.BuildDrawList(); });
    state.counters["commands"] = rs.lastStats().commands;
}
BENCHMARK(BM_RenderLists)->Unit(benchmark::kMicrosecond);

// The whole resting level: frame loop, physics, HUD layout and the draw list.
void BM_RestingLevelFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Runtime rt;
    engine::RenderSystem rs;
    testsupport::RestingLevel level;
    level.Build();
    Measure(state, [&] { rt.Frame(1.0 / 60); });
    state.counters["commands"] = rs.lastStats().commands;
}
BENCHMARK(BM_RestingLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
