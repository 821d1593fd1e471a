// Per-frame cost of UI text: a canvas of 20 wrapped labels (a paragraph each),
// laid out and turned into draw commands every frame, with and without best
// fit. Counts the allocations of one frame as well as its time.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_rasterizer.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "tests/support/alloc_counter.hpp"

namespace {

// The labels take these in turn by i % 4, so each paragraph lands on five of the 20 labels;
// changing the number of entries means changing that modulus too.
const char* const kParagraphs[] = {
    "Free every cat before the shots run out: shoot three or more balls of one colour to pop them.",
    "Balls that lose their hold on the ceiling fall, and every falling ball scores more than a popped one.",
    "Consecutive popping shots build a combo and fill the charge meter; a full meter grants a special ball.",
    "The bomb clears the balls around it, lightning a whole row, and the rainbow ball every ball of a colour.",
};

// args: {best fit}
void BM_WrappedLabels(benchmark::State& state) {
    engine::Log::SetEcho(false);
    // Must exist before the canvas: engine objects belong to the current Runtime, and the
    // constructor makes this one current.
    engine::Runtime rt;
    engine::Screen::SetResolution(540, 960);
    auto* canvas = engine::ui::CreateCanvas("Canvas");
    for (int i = 0; i < 20; ++i) {
        // Two columns at x = -250 and 250, with rows 180 apart. The integer division puts each
        // pair on one row: labels 0 and 1 at y = 850, labels 18 and 19 at 850 - 9 * 180 = -770.
        auto* go = engine::ui::CreateUiObject("label", &canvas->transform(), {460, 170},
                                              {(i % 2) ? 250.0f : -250.0f, 850.0f - (i / 2) * 180.0f});
        auto* t = go->AddComponent<engine::ui::Text>();
        t->text = kParagraphs[i % 4];
        t->fontSize = 30;
        t->bestFit = state.range(0) != 0;
        t->minSize = 14;
        t->maxSize = 40;
    }
    engine::DrawList list;
    // Calls the UI steps directly instead of rt.Frame, so behaviour updates, physics and hooks
    // stay out of the figures.
    auto frame = [&list] {
        list.Clear();
        engine::ui::UiRenderer::UpdateLayout();
        engine::ui::UiRenderer::AppendDrawCommands(list, 960);
        engine::ui::TextRasterizer::EndFrame();
    };
    // One untimed, uncounted frame first, so one-off setup does not weigh on the average.
    frame();
    long long allocations = 0;
    for (auto _ : state) {
        testsupport::AllocationScope scope;
        frame();
        allocations += scope.count();
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Describes the last frame only, since each frame clears the list first.
    state.counters["commands"] = static_cast<double>(list.commands.size());
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_WrappedLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
