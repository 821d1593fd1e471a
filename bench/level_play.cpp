// The level scene under load: resolving one shot on a full standard board,
// and one busy frame of it.
//
//   BM_ShotQueries      the board queries of one shot (attach cell, colour
//                       group, areas around, support, ring order) on 146 balls
//   BM_ShotResolution   one whole shot in the real scene, from ShootOver to
//                       NextBullet: 21 balls erased ring by ring, 63 dropped,
//                       every score routine, tween and physics step of those
//                       frames (CPU time summed over the frames; the
//                       longest single frame is reported beside it)
//   BM_BusiestFrameLogic the game logic of that shot's busiest frame: the
//                       group erased and the fall step's 63 removals
//   BM_BusyLevelFrame   one frame with 146 board balls, 40 balls falling and
//                       the neighbourhood of a landing shaking
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/screen.hpp"
#include "engine/resources/resources.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/extention.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tb_level.hpp"
#include "src/core/tile_center.hpp"
#include "src/core/tools.hpp"
#include "src/framework/game_service.hpp"
#include "src/hud/eff_templates.hpp"
#include "src/hud/fall_center.hpp"
#include "src/hud/fall_templates.hpp"
#include "src/play/game_play.hpp"
#include "src/play/level_scene.hpp"
#include "src/play/tile_templates.hpp"

namespace {

using engine::Vec3Int;

// Rows 10..5 and 2..-3 of yellow, blue and green stripes, hung from row 10
// through a red band in rows 4 and 3 with one gap at (0, 3): a red ball in
// the gap erases the band (21 balls) and drops the 63 below it.
Level_Data FullBoard() {
    Level_Data data;
    const int stripes[] = {2, 3, 4};
    for (int y = 10; y >= -3; --y) {
        const bool odd = (y & 1) != 0;
        for (int x = -5; x <= (odd ? 4 : 5); ++x) {
            if (y == 3 && x == 0) continue;
            const int32_t id = (y == 4 || y == 3) ? 1 : stripes[static_cast<size_t>((x + 5 + y + 30) / 2 % 3)];
            data.map_data.push_back({id, {x, y, 0}});
        }
    }
    return data;
}
constexpr Vec3Int kGap{0, 3, 0};

class LevelBench {
public:
    LevelBench() {
        engine::Log::SetEcho(false);
        dir_ = std::filesystem::temp_directory_path() / ("hexpop_bench_level_" + std::to_string(::getpid()));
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
            r.Type = 1;
            r.GType = 4;  // gems: a goal no shot meets here, so every shot ends in NextBullet
            r.GNum = 99;
            r.Bullet = 99;
            r.Colour = "1:2:3:4";
            rows.push_back(r);
        }
        auto bytes = TbLevel::Serialize(rows);
        std::ofstream(dir_ / "luban" / "outputData" / "game_tblevel", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(dir_ / "level" / "level_1_1.json") << BoardAsset::ToJson(FullBoard());
        LevelManager::ReleaseLevelData();
        GlobalData::maxStage = GlobalData::maxLevel = 0;
        GlobalData::set_level(1);
        GlobalData::set_sub_level(1);
        Eventcenter::Add(EventKey::NextBullet, -1, [this](const EventArg&) { ++nextBullets; });
        rt.RegisterScene(LevelScene::kName, [](engine::Scene& s) { LevelScene::Build(s); });
    }
    ~LevelBench() { std::filesystem::remove_all(dir_); }

    // Loads the level and runs it until the board stands in place.
    void Start() {
        rt.LoadScene(LevelScene::kName);
        for (int i = 0; i < 120; ++i) rt.Frame(1.0 / 60);
        play = GamePlay::Instance;
        map = play->map.Get();
    }
    // A red ball that settled in the gap, touching the red above it.
    void ShootIntoGap() {
        auto data = std::make_shared<OverShootData>();
        data->id = 1;
        data->pos = map->GetCellCenterWorld(kGap).xy();
        data->target = map->GetInstantiatedObject({0, 4, 0});
        data->contacts = map->GetCellCenterWorld(kGap);
        Eventcenter::TriggleLater(EventKey::ShootOver, EventArg(data));
    }
    // Puts the board back as the asset has it.
    void Repaint() {
        map->ClearAllTiles();
        Extention::InitMap(*map, FullBoard(), {1, 2, 3, 4});
        rt.Frame(1.0 / 60);  // the cleared objects go at the end of the frame
    }

    engine::Runtime rt;
    GamePlay* play = nullptr;
    engine::Tilemap* map = nullptr;
    int nextBullets = 0;

private:
    std::filesystem::path dir_;
};

void BM_ShotQueries(benchmark::State& state) {
    LevelBench bench;
    bench.Start();
    engine::Tilemap& map = *bench.map;
    map.SetTile(kGap, TileCenter::GetTile(1));
    const engine::Vec3 pos = map.GetCellCenterWorld(kGap), target = map.GetCellCenterWorld({0, 4, 0});
    map.SetTile(kGap, nullptr);
    for (auto _ : state) {
        auto cell = Extention::NearstEmptySavePos(map, pos, target, 1);
        auto group = Extention::Flood_fill_Six(map, *cell, 1);
        Extention::Cells specials;
        Extention::BallAround(map, *cell, {9, 16, 11}, specials);
        auto boom = Extention::NeighborBoom(map, specials);
        auto rings = Extention::Sort(group, *cell);
        auto unlinked = Extention::UnLinkedTileList(map, 1);
        auto weights = Extention::GetBallWeight(map);
        benchmark::DoNotOptimize(unlinked.data());
        benchmark::DoNotOptimize(weights.data());
        benchmark::DoNotOptimize(rings.data());
    }
    state.counters["balls"] = static_cast<double>(map.GetUsedCellCount());
}
BENCHMARK(BM_ShotQueries)->Unit(benchmark::kMicrosecond);

void BM_ShotResolution(benchmark::State& state) {
    LevelBench bench;
    bench.Start();
    int frames = 0, erased = 0, dropped = 0;
    double longest = 0;  // microseconds, the busiest frame of a shot
    bool warm = false;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Repaint();
        const int before = bench.map->GetUsedCellCount();
        const int waited = bench.nextBullets;
        state.ResumeTiming();
        bench.ShootIntoGap();
        int n = 0;
        while (bench.nextBullets == waited && n < 600) {
            const auto t0 = std::chrono::steady_clock::now();
            bench.rt.Frame(1.0 / 60);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            if (warm) longest = std::max(longest, us);  // the first shot fills the pools
            ++n;
        }
        state.PauseTiming();
        warm = true;
        frames = n;
        erased = 21;
        dropped = before + 1 - erased - bench.map->GetUsedCellCount();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["erased"] = erased;
    state.counters["dropped"] = dropped;
    state.counters["longest_frame_us"] = longest;
}
BENCHMARK(BM_ShotResolution)->Unit(benchmark::kMillisecond)->Iterations(20);

// The game logic of the busiest frame of that shot, without the engine's
// end-of-frame destruction and physics: all 21 cells of the group erased at
// once (more than one ring ever erases in a frame), then the fall step that
// removes the 63 unsupported balls and starts their score routines.
void BM_BusiestFrameLogic(benchmark::State& state) {
    LevelBench bench;
    bench.Start();
    engine::Tilemap& map = *bench.map;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Repaint();
        map.SetTile(kGap, TileCenter::GetTile(1));
        const Extention::Cells group = Extention::Flood_fill_Six(map, kGap, 1);
        state.ResumeTiming();
        for (Vec3Int c : group) bench.play->EarseCell(c);
        bench.play->StartCoroutine(bench.play->Fall());  // runs up to its end-of-frame wait
        state.PauseTiming();
        bench.play->StopAllCoroutines();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BusiestFrameLogic)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_BusyLevelFrame(benchmark::State& state) {
    LevelBench bench;
    bench.Start();
    engine::Tilemap& map = *bench.map;
    int sinceStart = 1000;
    for (auto _ : state) {
        if (sinceStart >= 50) {  // a wave of falls lasts about 50 frames
            // 40 balls start falling and the balls around a landing start to shake.
            state.PauseTiming();
            for (int i = 0; i < 40; ++i)
                bench.play->StartCoroutine(
                    FallCenter::FallBall({static_cast<float>(i % 10) - 4.5f, 2.0f + i / 10, 0}, 1 + i % 4, 1));
            Extention::ShakeNow(map, {0, 5, 0});
            sinceStart = 0;
            state.ResumeTiming();
        }
        bench.rt.Frame(1.0 / 60);
        ++sinceStart;
    }
    state.counters["balls"] = static_cast<double>(map.GetUsedCellCount());
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
