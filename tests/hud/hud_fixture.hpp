#pragma once
// The whole program in-process (MetaApp) playing a stage of the test's own:
// its level table (15 stages of level 1 with the row's settings) and board
// assets go to a directory searched first, as `--assets` would. The level
// scene opens as --stage opens it (the attempt prepared, no lucky bag).
// Every bus delivery is recorded with its frame; shots are injected as the
// ball in flight reports them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/event_payloads.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tb_level.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_interface.hpp"
#include "src/hud/game_ui_panel.hpp"
#include "src/meta/player_data.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/play/game_play.hpp"
#include "src/play/tile_templates.hpp"
#include "tests/support/meta_app.hpp"
#include "tests/support/test_board.hpp"
#include "tests/support/test_stage_row.hpp"

class HudTest : public ::testing::Test {
protected:
    struct Delivery {
        int64_t frame;
        EventKey key;
        EventArg arg;
    };

    void SetUp() override {
        dir_ = metatest::FreshDir("hud");
        std::filesystem::create_directories(dir_ / "assets" / "level");
        std::filesystem::create_directories(dir_ / "assets" / "luban" / "outputData");
        app = std::make_unique<metatest::MetaApp>(dir_ / "data");
        std::vector<std::filesystem::path> roots = LevelResources::Roots();
        roots.insert(roots.begin(), dir_ / "assets");
        LevelResources::SetRoots(roots);
        engine::Resources::SetRoots(roots);
        ASSERT_TRUE(app->WaitForRecord());
        PlatformInterface::simulatedAnswer = CallBackStatus::CALL_SUCCESS;
        for (int k = 0; k < kEventKeyCount; ++k) {
            const EventKey key = static_cast<EventKey>(k);
            Eventcenter::Add(key, -1 - k, [this, key](const EventArg& a) {
                log.push_back({app->rt().frameCount(), key, a});
            });
        }
    }
    void TearDown() override {
        for (int k = 0; k < kEventKeyCount; ++k) Eventcenter::Remove(static_cast<EventKey>(k), -1 - k);
        app.reset();
        PlatformInterface::simulatedAnswer = CallBackStatus::CALL_SUCCESS;
        LevelManager::ReleaseLevelData();
        GlobalData::maxStage = GlobalData::maxLevel = 0;
        std::filesystem::remove_all(dir_);
    }

    // Level 1, sub-level `sub` (row Id = sub): goal 1 (free the cats), 20 shots, red, yellow, blue.
    static Level Row(int sub = 6) {
        Level row = TestStageRow(sub);
        row.Bullet = 20;
        return row;
    }

    // Writes the stage, opens it and runs until the board stands and the goal panel is shown.
    void Play(Level row, const std::string& board) {
        std::vector<Level> rows;
        for (int sub = 1; sub <= 15; ++sub) {
            Level r = row;
            r.Id = sub;
            rows.push_back(r);
        }
        const int sub = row.Id;
        std::vector<uint8_t> bytes = TbLevel::Serialize(rows);
        std::ofstream(dir_ / "assets" / "luban" / "outputData" / "game_tblevel", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int s = 1; s <= 15; ++s)
            std::ofstream(dir_ / "assets" / "level" / ("level_1_" + std::to_string(s) + ".json"))
                << BoardAsset::ToJson(TestBoard::Parse(board));
        LevelManager::ReleaseLevelData();
        GlobalData::maxStage = GlobalData::maxLevel = 0;
        GlobalData::Clear();
        GlobalData::set_level(1);
        GlobalData::set_sub_level(sub);
        GlobalData::PrepareAttempt();
        app->rt().LoadScene("2.level");
        ASSERT_TRUE(app->RunUntil([this] { return Delivered(EventKey::InitBullet) > 0; }, 300)) << "no level";
        hud = Hud();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(GamePlay::Instance, nullptr);
    }
    static GameUIPanel* Hud() {
        engine::GameObject* go = engine::GameObject::Find("Canvas/GameUIPanel");
        return go ? go->GetComponent<GameUIPanel>() : nullptr;
    }

    // A score raised as the score routines raise it.
    static void Score(int num, engine::Vec3 pos = {0, 0, 0}, int id = 1) {
        auto data = std::make_shared<ShowScoreData>();
        data->pos = pos;
        data->num = num;
        data->id = id;
        Eventcenter::Triggle(EventKey::ShowScore, EventArg(data));
    }
    // A shot of `id` that touched the ball in `cell` from below.
    void ShootAt(int32_t id, engine::Vec3Int cell) {
        engine::GameObject* target = GamePlay::Instance->map->GetInstantiatedObject(cell);
        ASSERT_NE(target, nullptr);
        const engine::Vec3 c = target->transform().position();
        const engine::Vec3 contact{c.x, c.y - TileTemplates::kBallRadius, 0};
        auto data = std::make_shared<OverShootData>();
        data->id = id;
        data->pos = {c.x, c.y - TileTemplates::kBallRadius - 0.08f};
        data->target = target;
        data->force = {0, 100};
        data->contacts = contact;
        Eventcenter::TriggleLater(EventKey::ShootOver, EventArg(data));
    }
    bool Resolve() {
        const size_t before = log.size();
        return app->RunUntil(
            [&] {
                for (size_t i = before; i < log.size(); ++i)
                    if (log[i].key == EventKey::NextBullet) return true;
                return GameService::Instance()->IsFinish;
            },
            600);
    }

    int Delivered(EventKey key) const {
        int n = 0;
        for (const Delivery& d : log) n += d.key == key;
        return n;
    }
    std::vector<const Delivery*> Of(EventKey key) const {
        std::vector<const Delivery*> out;
        for (const Delivery& d : log)
            if (d.key == key) out.push_back(&d);
        return out;
    }
    static int32_t Score() { return GlobalData::leveldata ? GlobalData::leveldata->score : -1; }

    std::unique_ptr<metatest::MetaApp> app;
    GameUIPanel* hud = nullptr;
    std::vector<Delivery> log;

private:
    std::filesystem::path dir_;
};
