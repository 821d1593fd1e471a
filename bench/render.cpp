// Per-frame cost of the renderer: 300 sprites (a third of them turned), 200
// particles and, optionally, a full UI canvas (a header, a panel of 24 rows of
// text and buttons in several scripts) in a 540x960 frame, split into building the DrawList and drawing
// it with the software backend, and, when a display is available, the window
// renderer (xvfb-run gives one).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sdl_draw_executor.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/render/window_backend.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"

using namespace engine;

namespace {
// The fixture the benchmarks below share. The constructor body creates objects, so rt has to be a
// member that is already built by then. Each benchmark declares its Scene before its RenderSystem,
// which is therefore destroyed first, while the runtime still exists.
struct Scene {
    Runtime rt;
    ParticleSystem* ps = nullptr;
    explicit Scene(bool rotateSome, bool withUi = false) {
        Log::SetEcho(false);
        // A fixed seed repeats the same layout on every run. Scenes with and without rotation
        // still differ in more than angles, because each rotation draws an extra number and shifts
        // the later colours and positions.
        Random::Seed(1);
        Screen::SetResolution(540, 960);
        auto* cam = GameObject::Create("cam");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 9.6f;
        SpritePtr ball = Sprite::Create(TextureCache::SolidCircle(128));
        for (int i = 0; i < 300; ++i) {
            auto* go = GameObject::Create("s");
            go->transform().SetPosition({Random::Range(-5.0f, 5.0f), Random::Range(-9.0f, 9.0f), 0});
            go->transform().SetLocalScale({0.8f, 0.8f, 1});
            // Indices 0, 3, ... 297 are turned, 100 of the 300 sprites.
            if (rotateSome && i % 3 == 0) go->transform().SetRotation(Random::Range(0.0f, 360.0f));
            auto* sr = go->AddComponent<SpriteRenderer>(ball);
            sr->color = {Random::Value(), Random::Value(), Random::Value(), 1};
            // Five orders of 60 sprites each, interleaved, so creation order is not draw order and
            // the list needs sorting.
            sr->sortingOrder = i % 5;
        }
        ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->main.maxParticles = 200;
        // With no emission over time, the single Emit below supplies all the particles. A lifetime
        // of 100 s covers 6000 frames at 1/60 s, so the count holds that long. Emit comes after
        // these settings because they shape the particles it creates.
        ps->main.startLifetime = 100;
        ps->main.startSpeed = 0;
        ps->main.startSize = {0.2f, 0.5f};
        ps->shape.shape = ParticleShapeType::Box;
        ps->shape.boxSize = {10, 18};
        ps->emission.rateOverTime = 0;
        ps->blend = BlendMode::Additive;
        ps->Emit(200);
        if (withUi) BuildUi();
    }
    // A screenful of UI: header bar with score and buttons, a panel of rows.
    static void BuildUi() {
        // The header takes the first four words; the 24 rows cycle through all eight, three times
        // each.
        static const char* const kWords[] = {"Level 12",   "Score 1,234,567", "हिन्दी",      "العربية",
                                             "中文(简体)", "ภาษาไทย",         "tiếng Việt", "বাংলা"};
        auto* canvas = ui::CreateCanvas("Canvas");
        auto* header = ui::CreateUiObject("header", &canvas->transform(), {1080, 220}, {0, 850});
        header->AddComponent<ui::Image>()->color = {0.2f, 0.3f, 0.6f, 0.9f};
        for (int i = 0; i < 4; ++i) {
            // Centres fall at -390, -130, 130 and 390, symmetric about the header, with 60 units
            // between buttons 200 wide.
            auto* b = ui::CreateUiObject("btn", &header->transform(), {200, 120}, {-390.0f + i * 260.0f, 0});
            b->AddComponent<ui::Image>()->color = {0.9f, 0.6f, 0.2f, 1};
            b->AddComponent<ui::Button>();
            auto* t = ui::CreateUiObject("label", &b->transform(), {200, 120})->AddComponent<ui::Text>();
            t->text = kWords[i];
            t->fontSize = 34;
            t->alignment = ui::TextAnchor::MiddleCenter;
        }
        auto* panel = ui::CreateUiObject("panel", &canvas->transform(), {960, 1400}, {0, -150});
        panel->AddComponent<ui::Image>()->color = {1, 1, 1, 0.85f};
        for (int i = 0; i < 24; ++i) {
            // A pitch of 57 leaves 5 units between rows 52 high; the last row sits at 660 - 23 *
            // 57 = -651.
            auto* row = ui::CreateUiObject("row", &panel->transform(), {900, 52}, {0, 660.0f - i * 57.0f});
            auto* t = row->AddComponent<ui::Text>();
            t->text = kWords[i % 8];
            t->fontSize = 40;
            t->color = {0.2f, 0.1f, 0.05f, 1};
        }
    }
};

void BM_BuildDrawList(benchmark::State& state) {
    Scene s(true);
    // No backend is given, so only list building is measured, without rasterising.
    RenderSystem rs;
    for (auto _ : state) {
        rs.BuildDrawList();
        benchmark::DoNotOptimize(rs.drawList().vertices.data());
    }
    state.counters["commands"] = rs.lastStats().commands;
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFrame(benchmark::State& state) {
    // The argument order differs from the constructor's: range(0) is rotation, range(2) the UI,
    // and range(1) goes to the fast path below.
    Scene s(state.range(0) != 0, state.range(2) != 0);
    SoftwareBackend backend(540, 960);
    // Comparing {1, 1, 0} with {1, 0, 0} shows what this switch is worth on the same scene.
    backend.executor().quadFastPath = state.range(1) != 0;
    RenderSystem rs(&backend);
    for (auto _ : state) rs.RenderNow();  // build + rasterise
    // These counts come from the last frame only; they stand for the others because nothing
    // advances the scene between renders.
    state.counters["geometry_calls"] = backend.executor().lastGeometryCalls;
    state.counters["copy_calls"] = backend.executor().lastCopyCalls;
}
// Args: {turn a third of the sprites, unrotated quads drawn as copies, full UI canvas}
BENCHMARK(BM_SoftwareFrame)
    ->Args({1, 1, 0})
    ->Args({0, 1, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_FullRuntimeFrame(benchmark::State& state) {
    Scene s(true, state.range(0) != 0);
    SoftwareBackend backend(540, 960);
    // Never called directly: it has to stay alive through the loop because rt.Frame includes the
    // render.
    RenderSystem rs(&backend);
    for (auto _ : state) s.rt.Frame(1.0 / 60);  // frame loop + particle step + render
}
BENCHMARK(BM_FullRuntimeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WindowFrame(benchmark::State& state) {
    // The order of the tests matters: SDL returns a null driver name when video is not
    // initialised, and building a std::string from null is undefined, so the name is read only
    // after a successful init. The two named drivers initialise without a display, hence the
    // explicit check.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || std::string(SDL_GetCurrentVideoDriver()) == "dummy" ||
        std::string(SDL_GetCurrentVideoDriver()) == "offscreen") {
        state.SkipWithError("no display (run under xvfb-run for the window renderer)");
        return;
    }
    Scene s(true, state.range(0) != 0);
    WindowOptions o;
    // Waiting for the display would hide the render cost: at 60 Hz, frames would take about 16.7
    // ms however little work they did.
    o.vsync = false;
    auto w = WindowBackend::Create(o);
    if (!w) {
        state.SkipWithError("window could not be created");
        return;
    }
    state.SetLabel(w->rendererName());
    // Holds a plain pointer into w, which owns the backend and, being declared earlier, outlives
    // it.
    RenderSystem rs(w.get());
    for (auto _ : state) {
        // Keeps the window responsive to the system; its cost is part of the measured time.
        SDL_PumpEvents();
        rs.RenderNow();
    }
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
