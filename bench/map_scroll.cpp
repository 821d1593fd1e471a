// The level map while it scrolls through 100 levels: the cost of a frame
// (update, layout and the software renderer drawing 540x960) and the heap
// allocations per frame after a warm-up pass over every level.
//
//   build/release/bench/bench_map_scroll
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "src/app/app_bootstrap.hpp"
#include "src/core/global_data.hpp"
#include "src/framework/game_entry.hpp"
#include "src/meta/map_panel.hpp"
#include "src/meta/player_data.hpp"

// This binary counts its allocations (the header replaces operator new).
#include "tests/support/alloc_counter.hpp"

namespace {

constexpr int kLevels = 100;
constexpr int kFramesPerPass = 1200;  // 20 s from the bottom to the top: about 10,000 units a second

// range(0): 1 scrolls, 0 stands still (what the engine costs for the drawn map).
void BM_MapScroll(benchmark::State& state) {
    const bool scrolling = state.range(0) != 0;
    engine::Log::SetEcho(false);
    auto dir = std::filesystem::temp_directory_path() / ("hexpop_bench_map_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Runtime rt;
    engine::Screen::SetResolution(540, 960);
    engine::SoftwareBackend backend(540, 960);
    engine::RenderSystem render(&backend);
    AppOptions opt;
    opt.dataDir = dir;
    AppBootstrap::Install(opt);
    for (int i = 0; i < 120 && !(GlobalData::pData && GameEntry::InitSDKFinished); ++i) rt.Frame(1.0 / 60);
    GlobalData::pData->unlock_level = kLevels;
    GlobalData::pData->unlock_sublevel = 1;
    rt.LoadScene("1.main");
    for (int i = 0; i < 10; ++i) rt.Frame(1.0 / 60);
    engine::ui::ScrollRect* scroll = MapPanel::self->scorll.Get();
    auto pass = [&](bool up, auto&& each) {
        for (int f = 0; f <= kFramesPerPass; ++f) {
            float t = static_cast<float>(f) / kFramesPerPass;
            if (scrolling) scroll->SetVerticalNormalizedPosition(up ? t : 1 - t);
            each();
        }
    };
    // Warm-up: down from the frontier and back up, every level drawn once.
    pass(false, [&] { rt.Frame(1.0 / 60); });
    pass(true, [&] { rt.Frame(1.0 / 60); });
    long long allocs = 0, frames = 0, redraws = 0, quietAllocs = 0, quietFrames = 0;
    int last = MapPanel::self->mCurIndex;
    for (auto _ : state) {
        pass(false, [&] {
            long long before = testsupport::Allocations();
            rt.Frame(1.0 / 60);
            long long n = testsupport::Allocations() - before;
            allocs += n;
            ++frames;
            if (MapPanel::self->mCurIndex != last) {
                ++redraws;
            } else {
                quietAllocs += n;
                ++quietFrames;
            }
            last = MapPanel::self->mCurIndex;
        });
    }
    state.SetItemsProcessed(frames);
    state.counters["frame_us"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    // Frames in which the centred level stayed: only the drawing moved.
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0;
    state.counters["allocs_per_level_change"] =
        redraws ? static_cast<double>(allocs - quietAllocs) / static_cast<double>(redraws) : 0;
    state.counters["level_changes"] = static_cast<double>(redraws) / static_cast<double>(state.iterations());
    rt.Quit();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MapScroll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
