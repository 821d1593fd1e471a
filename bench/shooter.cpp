// The shooter on a full board (146 balls in rows 10..-3):
//
//   BM_GetRayCastPoss  one guide ray from the launcher: up to two circle casts
//                      and a bounce; by direction (90 straight onto the board,
//                      20 off the right wall onto it, 10 off both walls)
//   BM_AimFrame        one whole frame of the level while the player drags:
//                      the pointer moves, the ray is cast, the dotted line is
//                      laid out and its 60 dots run, the preview is asked;
//                      without and with drawing the frame (software renderer,
//                      540x960)
//   BM_LandingForecast the landing preview's answer for one aim: the flight
//                      forecast in a copy of the world, then the attach cell;
//                      by direction as BM_GetRayCastPoss
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/resources/resources.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tb_level.hpp"
#include "src/hud/eff_templates.hpp"
#include "src/hud/fall_templates.hpp"
#include "src/play/level_scene.hpp"
#include "src/play/tile_templates.hpp"
#include "src/shooter/bullet_control.hpp"
#include "src/shooter/landing_preview.hpp"

namespace {

Level_Data FullBoard() {
    Level_Data data;
    for (int y = 10; y >= -3; --y)
        for (int x = -5; x <= ((y & 1) ? 4 : 5); ++x) data.map_data.push_back({1 + (x + 5 + y + 30) % 4, {x, y, 0}});
    return data;
}

engine::Vec3 Direction(float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return {std::cos(r), std::sin(r), 0};
}

class ShooterBench {
public:
    ShooterBench() {
        engine::Log::SetEcho(false);
        engine::Input::Reset();  // google benchmark runs a case several times; the pointer starts up
        dir_ = std::filesystem::temp_directory_path() / ("hexpop_bench_shooter_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "level");
        std::filesystem::create_directories(dir_ / "luban" / "outputData");
        const std::vector<std::filesystem::path> roots = {dir_, HEXPOP_DEFAULT_ASSETS, HEXPOP_DEFAULT_GEN_ASSETS};
        LevelResources::SetRoots(roots);
        engine::Resources::SetRoots(roots);
        engine::Screen::SetResolution(540, 960);
        TileTemplates::RegisterAll();
        EffTemplates::RegisterAll();
        FallTemplates::RegisterAll();
        std::vector<Level> rows;
        for (int sub = 1; sub <= 15; ++sub) {
            Level r;
            r.Id = sub;
            r.GType = 4;
            r.GNum = 99;
            r.Bullet = 99;
            r.Colour = "1:2:3:4";
            rows.push_back(r);
        }
        auto bytes = TbLevel::Serialize(rows);
        std::ofstream(dir_ / "luban" / "outputData" / "game_tblevel", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(dir_ / "level" / "level_1_4.json") << BoardAsset::ToJson(FullBoard());
        LevelManager::ReleaseLevelData();
        GlobalData::maxStage = GlobalData::maxLevel = 0;
        GlobalData::set_level(1);
        GlobalData::set_sub_level(4);
        rt.RegisterScene(LevelScene::kName, [](engine::Scene& s) { LevelScene::Build(s); });
        rt.LoadScene(LevelScene::kName);
        for (int i = 0; i < 120; ++i) rt.Frame(1.0 / 60);
        shooter = BulletControl::Instance;
    }
    ~ShooterBench() { std::filesystem::remove_all(dir_); }

    engine::Vec3 Launcher() const { return shooter->Bullets().front()->transform().position(); }
    engine::Vec2 Screen(engine::Vec3 w) const { return engine::Camera::main()->WorldToScreenPoint(w).xy(); }

    engine::Runtime rt;
    BulletControl* shooter = nullptr;

private:
    std::filesystem::path dir_;
};

void BM_GetRayCastPoss(benchmark::State& state) {
    ShooterBench bench;
    const engine::Vec3 o = bench.Launcher(), d = Direction(static_cast<float>(state.range(0)));
    size_t points = 0;
    for (auto _ : state) {
        std::vector<engine::Vec3> ray = bench.shooter->GetRayCastPoss(o, d);
        points = ray.size();
        benchmark::DoNotOptimize(ray.data());
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["target"] = bench.shooter->t_gameobj ? 1 : 0;
    state.counters["balls"] = static_cast<double>(bench.shooter->map->GetUsedCellCount());
}
BENCHMARK(BM_GetRayCastPoss)->Arg(90)->Arg(20)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_AimFrame(benchmark::State& state) {
    ShooterBench bench;
    engine::SoftwareBackend backend(540, 960);
    std::unique_ptr<engine::RenderSystem> render;
    if (state.range(0)) {
        render = std::make_unique<engine::RenderSystem>(&backend);
        render->SetPresentEnabled(true);
    }
    const engine::Vec3 o = bench.Launcher();
    const engine::Vec2 a = bench.Screen(o + Direction(20) * 3.0f), b = bench.Screen(o + Direction(22) * 3.0f);
    engine::Input::PointerDown(a);
    bench.rt.Frame(1.0 / 60);

    bool flip = false;
    for (auto _ : state) {
        engine::Input::PointerMove(flip ? a : b);  // the finger moves: a new ray every frame
        flip = !flip;
        bench.rt.Frame(1.0 / 60);
    }
    state.counters["line_points"] = static_cast<double>(bench.shooter->points.size());
    state.counters["dots"] = bench.shooter->line->tLine->max_num;
}
BENCHMARK(BM_AimFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LandingForecast(benchmark::State& state) {
    ShooterBench bench;
    const engine::Vec3 target = bench.Launcher() + Direction(static_cast<float>(state.range(0))) * 3.0f;
    bool found = false;
    for (auto _ : state) {
        std::optional<engine::Vec3Int> cell = LandingPreview::Predict(*bench.shooter, target);
        found = cell.has_value();
        benchmark::DoNotOptimize(cell);
    }
    state.counters["cell"] = found ? 1 : 0;
    state.counters["bodies"] = static_cast<double>(engine::PhysicsWorld::Get().bodyCount());
}
BENCHMARK(BM_LandingForecast)->Arg(90)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
