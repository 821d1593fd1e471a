// Unloading a scene whose behaviours each run routines: every destroyed
// behaviour stops the routines it owns (twice: before and after OnDestroy).
#include <benchmark/benchmark.h>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"

namespace {

engine::Routine Idle() {
    for (;;) co_await engine::NextFrame{};
}

class Runner : public engine::Behaviour {
public:
    void Awake() override {
        StartCoroutine(Idle());
        StartCoroutine(Idle());
    }
};

// range(0): behaviours in the scene, each running two routines.
void BM_UnloadSceneWithRoutines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Log::SetEcho(false);
    engine::Runtime rt;
    rt.RegisterScene("full", [count](engine::Scene&) {
        for (int i = 0; i < count; ++i) engine::GameObject::Create("runner")->AddComponent<Runner>();
    });
    rt.RegisterScene("empty", [](engine::Scene&) {});
    for (auto _ : state) {
        state.PauseTiming();
        rt.LoadScene("full");
        rt.Frame(1.0 / 60);
        state.ResumeTiming();
        rt.LoadScene("empty");
    }
    state.counters["routines_left"] = static_cast<double>(rt.routines().RunningCount());
    engine::Log::SetEcho(true);
}

}  // namespace

BENCHMARK(BM_UnloadSceneWithRoutines)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
