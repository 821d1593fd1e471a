// Cost of one frame of the showcase scene (the stand-in for a level: a resting
// board of balls, a guide line, a few particles in flight, a panel of text)
// as the window draws it without a GPU: the whole frame on the CPU every time,
// against only what changed, sent to a window surface (SDL's dummy video
// driver keeps one in memory, so no display is needed; a real one adds the
// copy to the window system). Frame logic and building the draw list are in
// both figures.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/render/window_backend.hpp"
#include "src/app/app_bootstrap.hpp"

using namespace engine;

namespace {
struct Showcase {
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("hexpop-bench-" + std::to_string(getpid()));
    Runtime rt;
    Showcase() {
        Log::SetEcho(false);
        AppOptions o;
        o.firstScene = "showcase";
        o.dataDir = data;
        AppBootstrap::Install(o);
    }
    ~Showcase() {
        rt.Quit();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    void WarmUp() {
        for (int i = 0; i < 90; ++i) rt.Frame(1.0 / 60);  // past the opening burst, textures uploaded
    }
};

void BM_ShowcaseFrameDrawnWhole(benchmark::State& state) {
    Showcase s;
    SoftwareBackend backend(540, 960);
    RenderSystem rs(&backend);
    s.WarmUp();
    for (auto _ : state) s.rt.Frame(1.0 / 60);
}
BENCHMARK(BM_ShowcaseFrameDrawnWhole)->Unit(benchmark::kMicrosecond);

void BM_ShowcaseFrameWhatChanged(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video driver");
        return;
    }
    Showcase s;
    WindowOptions o;
    o.renderer = WindowRenderer::Software;
    std::string why;
    auto window = WindowBackend::Create(o, &why);
    if (!window) {
        state.SkipWithError(why.c_str());
        return;
    }
    RenderSystem rs(window.get());
    s.WarmUp();
    double share = 0;
    for (auto _ : state) {
        s.rt.Frame(1.0 / 60);
        share += window->lastRedrawnShare();
    }
    state.counters["redrawn_share"] = share / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShowcaseFrameWhatChanged)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
