// One frame of the loop with many objects whose behaviours do a little work
// in Update, and many running tweens (moves, scales, fades, sequences).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/color_carrier.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/timers.hpp"
#include "engine/tween/tweens.hpp"

namespace {

using namespace engine;

class Spinner : public Behaviour {
public:
    void Update() override {
        // The wrap below takes off a single 1, so phase stays in range only while a step is within
        // 1 second: at 1/60 s, 0.99 becomes about 1.007, then 0.007, an angle near 2.4 degrees.
        phase += Time::deltaTime();
        if (phase > 1.0f) phase -= 1.0f;
        transform().SetLocalRotation(phase * 360.0f);
    }
    float phase = 0;
};

// A colour with no renderer behind it, so a fade costs the tween and a field write, not drawing.
class Tint : public Component, public ColorCarrier {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Color color;
};

// objects: scene objects with a behaviour; tweens: running tweens spread over them.
void BM_FrameLoop(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    Log::SetEcho(false);
    Runtime rt;
    Tweens::SetTweensCapacity(tweens + 16, tweens / 8 + 16);
    std::vector<GameObject*> gos;
    for (int i = 0; i < objects; ++i) {
        auto* go = GameObject::Create("obj");
        go->AddComponent<Spinner>();
        go->AddComponent<Tint>();
        gos.push_back(go);
    }
    for (int i = 0; i < tweens; ++i) {
        GameObject* go = nullptr;
        // With 0 objects each tween gets an object of its own; otherwise tweens go round the list,
        // so 2000 over 2000 puts exactly one on each.
        if (gos.empty()) {
            go = GameObject::Create("t");
            go->AddComponent<Tint>();
        } else {
            go = gos[static_cast<size_t>(i) % gos.size()];
        }
        Transform& tr = go->transform();
        // Endless loops keep the load steady during timing, and 2000 tweens give 500 of each kind.
        switch (i % 4) {
            case 0: Tweens::Move(tr, {3, 4, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine); break;
            case 1: Tweens::Scale(tr, 2.0f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack); break;
            case 2: Tweens::Fade(*go->GetComponent<Tint>(), 0.0f, 0.5f).SetLoops(-1, LoopType::Yoyo); break;
            case 3: {
                Sequence s = Tweens::Sequence();
                // One pass lasts 0.6 s, up to 1 and back to 0, so the sequence returns without
                // Yoyo.
                s.Append(Tweens::LocalMoveY(tr, 1.0f, 0.3f))
                    .Append(Tweens::LocalMoveY(tr, 0.0f, 0.3f).SetEase(Ease::OutElastic));
                s.SetLoops(-1).SetLink(go);
                break;
            }
        }
    }
    Timers::Every(1.0f / 60, [] {});
    // Keeps first-frame work out of the timing.
    rt.Frame(1.0 / 60);
    for (auto _ : state) rt.Frame(1.0 / 60);
    state.counters["playing"] = Tweens::TotalPlaying();
    Log::SetEcho(true);
}

}  // namespace

// Arguments are objects, then tweens: both loads, behaviours alone, tweens alone.
BENCHMARK(BM_FrameLoop)->Args({2000, 2000})->Args({2000, 0})->Args({0, 2000})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
