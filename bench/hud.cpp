// The level HUD at its busiest: a shot whose 40 balls all score in the same
// frame, with every floating number in flight over the whole HUD (header,
// star bar, goal, meter with its glows, labels at the launcher).
//
//   BM_HudScoreBurst    the frame in which 40 ShowScore arrive: the score
//                       added 40 times, 40 floating texts taken from the pool
//                       with their tweens, the stars and texts refreshed,
//                       then one frame of the level (no drawing)
//   BM_BusiestHudFrame  one whole frame while those 40 texts are in flight,
//                       drawn by the software backend; argument: screen width
//                       (540 = the headless default, 1080 = the full
//                       1080x1920 canvas at one pixel per canvas unit), and
//                       whether the texts fly (0: the same frame without them)
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/resources/resources.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tb_level.hpp"
#include "src/hud/eff_templates.hpp"
#include "src/hud/fall_templates.hpp"
#include "src/hud/game_ui_panel.hpp"
#include "src/meta/player_data.hpp"
#include "src/play/game_play.hpp"
#include "src/play/level_scene.hpp"
#include "src/play/tile_templates.hpp"

namespace {

class HudBench {
public:
    explicit HudBench(int width) {
        engine::Log::SetEcho(false);
        dir_ = std::filesystem::temp_directory_path() / ("hexpop_bench_hud_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "level");
        std::filesystem::create_directories(dir_ / "luban" / "outputData");
        const std::vector<std::filesystem::path> roots = {dir_, HEXPOP_DEFAULT_ASSETS, HEXPOP_DEFAULT_GEN_ASSETS};
        LevelResources::SetRoots(roots);
        engine::Resources::SetRoots(roots);
        engine::Screen::SetResolution(width, width * 16 / 9);
        TileTemplates::RegisterAll();
        EffTemplates::RegisterAll();
        FallTemplates::RegisterAll();
        std::vector<Level> rows;
        for (int sub = 1; sub <= 15; ++sub) {
            Level r;
            r.Id = sub;  // sub-level 6 is past the tutorials: the meter is shown
            r.Type = 1;
            r.GType = 1;
            r.GNum = 3;
            r.Star1 = 1000;
            r.Star2 = 2000;
            r.Star3 = 1 << 30;  // never all three: the stars keep being tested
            r.Bullet = 30;
            r.Colour = "1:2:3:4";
            rows.push_back(r);
        }
        auto bytes = TbLevel::Serialize(rows);
        std::ofstream(dir_ / "luban" / "outputData" / "game_tblevel", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        Level_Data board;
        for (int y = 10; y >= 2; --y)
            for (int x = -5; x <= ((y & 1) ? 4 : 5); ++x) board.map_data.push_back({1 + (x + y + 20) % 4, {x, y, 0}});
        for (int sub = 1; sub <= 15; ++sub)
            std::ofstream(dir_ / "level" / ("level_1_" + std::to_string(sub) + ".json")) << BoardAsset::ToJson(board);
        LevelManager::ReleaseLevelData();
        GlobalData::maxStage = GlobalData::maxLevel = 0;
        GlobalData::set_level(1);
        GlobalData::set_sub_level(6);
        GlobalData::leveldata = std::make_shared<OneLevel>();
        rt.RegisterScene(LevelScene::kName, [](engine::Scene& s) { LevelScene::Build(s); });
        rt.LoadScene(LevelScene::kName);
        for (int i = 0; i < 180; ++i) rt.Frame(1.0 / 60);  // the board in place, the goal panel gone
        hud = engine::GameObject::Find("Canvas/GameUIPanel")->GetComponent<GameUIPanel>();
        for (int i = 0; i < 9; ++i) hud->PeatEnergyAdd();  // a full meter, with its glows
        Eventcenter::Triggle(EventKey::BullNumChange, EventArg(int32_t{17}));
    }
    ~HudBench() { std::filesystem::remove_all(dir_); }

    // The 40 scores of one big shot, over the board.
    void Burst() {
        for (int i = 0; i < 40; ++i) {
            auto data = std::make_shared<ShowScoreData>();
            data->pos = {-4.5f + static_cast<float>(i % 10), 1.0f + static_cast<float>(i / 10) * 1.5f, 0};
            data->num = 16 + 4 * (i % 5);
            data->id = 1 + i % 4;
            Eventcenter::Triggle(EventKey::ShowScore, EventArg(data));
        }
    }

    engine::Runtime rt;
    GameUIPanel* hud = nullptr;

private:
    std::filesystem::path dir_;
};

void BM_HudScoreBurst(benchmark::State& state) {
    HudBench bench(540);
    for (auto _ : state) {
        bench.Burst();
        bench.rt.Frame(1.0 / 60);
        state.PauseTiming();
        for (int i = 0; i < 90; ++i) bench.rt.Frame(1.0 / 60);  // the texts go back to the pool
        state.ResumeTiming();
    }
    state.counters["pooled_texts"] = static_cast<double>(bench.hud->ScoreTextPool.size());
}
BENCHMARK(BM_HudScoreBurst)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_BusiestHudFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    HudBench bench(width);
    engine::SoftwareBackend backend(width, width * 16 / 9);
    engine::RenderSystem rs(&backend);
    rs.SetPresentEnabled(true);
    int frame = 0;
    for (auto _ : state) {
        if (state.range(1) != 0 && frame % 80 == 0) {
            state.PauseTiming();
            bench.Burst();
            bench.rt.Frame(1.0 / 60);  // the burst's own frame is BM_HudScoreBurst's; the texts live 78 frames
            state.ResumeTiming();
        }
        bench.rt.Frame(1.0 / 60);  // frame loop, particles, draw list and rasterising
        ++frame;
    }
    state.counters["draw_commands"] = rs.lastStats().commands;
}
// Args: {screen width, floating texts in flight (0: the same frame without them)}
BENCHMARK(BM_BusiestHudFrame)
    ->Args({540, 1})
    ->Args({540, 0})
    ->Args({1080, 1})
    ->Args({1080, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
