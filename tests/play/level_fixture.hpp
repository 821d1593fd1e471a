#pragma once
// The real level scene, headless at 1/60 s, on a stage of the test's own:
// the level table and board assets are written to a temporary directory
// searched first, as `--assets` would. Shots are injected as the ball in
// flight reports them (ShootOver with an OverShootData at the end of the
// frame), and the bus deliveries are recorded with their frame numbers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/app_paths.hpp"
#include "engine/ui/localization.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/extention.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tb_level.hpp"
#include "src/core/tile_center.hpp"
#include "src/framework/game_service.hpp"
#include "src/hud/eff_templates.hpp"
#include "src/hud/fall_center.hpp"
#include "src/hud/fall_templates.hpp"
#include "src/play/game_play.hpp"
#include "src/play/level_scene.hpp"
#include "src/play/tile_templates.hpp"
#include "tests/support/test_board.hpp"
#include "tests/support/test_stage_row.hpp"

class LevelTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    struct Delivery {
        int64_t frame;
        EventKey key;
        EventArg arg;
    };

    void SetUp() override {
        // One directory per process and test: runs of the same binary at once must not share it.
        static int n = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("hexpop-level-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "level");
        std::filesystem::create_directories(dir_ / "luban" / "outputData");
        // Settings (the interface language among them) from a data directory of the test's own.
        engine::AppPaths::SetDataDir(dir_ / "data");
        engine::ui::Localization::Reset();
        // The random sources as a fresh process has them, whatever ran before.
        engine::Random::Seed(engine::VisualRandom::kDefaultGameSeed);
        const std::vector<std::filesystem::path> roots = {dir_, std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets",
                                                          HEXPOP_GEN_ASSETS};
        savedRoots_ = LevelResources::Roots();
        LevelResources::SetRoots(roots);
        engine::Resources::SetRoots(roots);
        engine::Screen::SetResolution(540, 960);
        TileCenter::Release();
        ASSERT_TRUE(TileTemplates::RegisterAll());
        EffTemplates::RegisterAll();
        FallTemplates::RegisterAll();
        GameService::ResetForTests();
        FallCenter::max_time = 0;
        rt.RegisterScene(LevelScene::kName, [](engine::Scene& s) { LevelScene::Build(s); });
        Listen();
    }

    void TearDown() override {
        LevelManager::ReleaseLevelData();
        GlobalData::maxStage = GlobalData::maxLevel = 0;
        GlobalData::set_level(1);
        GlobalData::set_sub_level(1);
        GameService::ResetForTests();
        engine::Resources::ClearPrefabs();
        TileCenter::Release();
        LevelResources::SetRoots(savedRoots_);
        engine::Resources::SetRoots({});
        engine::Sprite::ClearCache();
        std::filesystem::remove_all(dir_);
    }

    static Level Row(int sub = 1) { return TestStageRow(sub); }

    // Writes the stage as level 1, sub-level row.Id (the table holds the 15
    // stages of level 1, all with this row's settings), loads the level
    // scene and runs it until the board stands in place and InitBullet has
    // been delivered.
    void Play(Level row, const std::string& board) {
        WriteStage(row, board);
        GlobalData::set_level(1);
        GlobalData::set_sub_level(row.Id);
        rt.LoadScene(LevelScene::kName);
        ASSERT_TRUE(RunUntil([this] { return Delivered(EventKey::InitBullet) > 0; }, 300)) << "the level never started";
        ASSERT_NE(GamePlay::Instance, nullptr);
        play = GamePlay::Instance;
        map = play->map.Get();
        log.clear();
    }

    // The level table (15 stages of level 1 with this row's settings) and the
    // board asset of row.Id, in the test's asset directory.
    void WriteStage(Level row, const std::string& board) {
        std::vector<Level> rows;
        for (int sub = 1; sub <= 15; ++sub) {
            Level r = row;
            r.Id = sub;
            rows.push_back(r);
        }
        std::vector<uint8_t> bytes = TbLevel::Serialize(rows);
        std::ofstream(dir_ / "luban" / "outputData" / "game_tblevel", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(dir_ / "level" / ("level_1_" + std::to_string(row.Id) + ".json"))
            << BoardAsset::ToJson(TestBoard::Parse(board));
        LevelManager::ReleaseLevelData();
        GlobalData::maxStage = GlobalData::maxLevel = 0;
    }
    const std::filesystem::path& assetDir() const { return dir_; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kDt);
    }
    // Runs frames until `done` holds (checked after each frame); false after `limit` frames.
    template <typename Fn>
    bool RunUntil(Fn done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            rt.Frame(kDt);
            if (done()) return true;
        }
        return false;
    }

    // ----- shots, as the ball in flight reports them
    static constexpr float kFlightRadius = 0.1f;

    // A shot of `id` that flew along `dir` and touched the object in `cell`.
    void ShootAt(int32_t id, engine::Vec3Int cell, engine::Vec2 dir = {0, 1}) {
        engine::GameObject* target = map->GetInstantiatedObject(cell);
        ASSERT_NE(target, nullptr) << "no ball at " << cell.x << "," << cell.y;
        const engine::Vec2 d = dir.Normalized();
        const engine::Vec3 centre = target->transform().position();
        const engine::Vec3 contact = centre - engine::Vec3(d * TileTemplates::kBallRadius);
        const engine::Vec3 ball = centre - engine::Vec3(d * (TileTemplates::kBallRadius + kFlightRadius));
        Report(id, contact + (ball - contact) * 0.8f, target, d, contact);
    }
    // A shot that touched the ceiling at world x.
    void ShootCeiling(int32_t id, float x) {
        engine::GameObject* top = play->top.Get();
        const float ceiling = top->transform().position().y - LevelScene::kEdgeThickness / 2;
        const engine::Vec3 contact{x, ceiling, 0};
        const engine::Vec3 ball{x, ceiling - kFlightRadius, 0};
        Report(id, contact + (ball - contact) * 0.8f, top, {0, 1}, contact);
    }
    void Report(int32_t id, engine::Vec3 pos, engine::GameObject* target, engine::Vec2 dir, engine::Vec3 contact) {
        auto data = std::make_shared<OverShootData>();
        data->id = id;
        data->pos = pos.xy();
        data->target = target;
        data->force = dir * 100.0f;
        data->contacts = {contact.x, contact.y, 0};
        Eventcenter::TriggleLater(EventKey::ShootOver, EventArg(data));
    }
    // Runs until the shot has been resolved (NextBullet, or the winning routine began).
    bool Resolve(int limit = 600) {
        const size_t before = log.size();
        return RunUntil(
            [&] {
                for (size_t i = before; i < log.size(); ++i)
                    if (log[i].key == EventKey::NextBullet) return true;
                return GameService::Instance()->IsFinish;
            },
            limit);
    }

    // ----- the board
    int32_t Id(int x, int y) const { return Extention::TileId(*map, {x, y, 0}).value_or(0); }
    int Balls() const { return map->GetUsedCellCount(); }

    // ----- the bus
    int Delivered(EventKey key) const {
        int n = 0;
        for (const Delivery& d : log) n += d.key == key;
        return n;
    }
    std::vector<ShowScoreData> Scores() const {
        std::vector<ShowScoreData> out;
        for (const Delivery& d : log)
            if (d.key == EventKey::ShowScore)
                if (auto* s = EventRecord<ShowScoreData>(d.arg)) out.push_back(*s);
        return out;
    }
    std::vector<int64_t> FramesOf(EventKey key) const {
        std::vector<int64_t> out;
        for (const Delivery& d : log)
            if (d.key == key) out.push_back(d.frame);
        return out;
    }

    engine::Runtime rt;
    GamePlay* play = nullptr;
    engine::Tilemap* map = nullptr;
    std::vector<Delivery> log;

private:
    void Listen() {
        for (int k = 0; k < kEventKeyCount; ++k) {
            const EventKey key = static_cast<EventKey>(k);
            // Ids below zero are never an object's.
            Eventcenter::Add(key, -1 - k, [this, key](const EventArg& a) { log.push_back({rt.frameCount(), key, a}); });
        }
    }
    std::filesystem::path dir_;
    std::vector<std::filesystem::path> savedRoots_;
};
