#pragma once
// A board of the game's layout (columns 0.99 apart, rows 0.8573666 apart,
// odd rows shifted right) painted from text, with the tile templates
// registered, so the spawned balls carry their colliders on the layer "Ball".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "src/core/extention.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tile_center.hpp"
#include "src/play/tile_templates.hpp"
#include "tests/support/test_board.hpp"

class BoardTest : public ::testing::Test {
protected:
    static constexpr float kRowPitch = 0.8573666f;

    void SetUp() override {
        const std::vector<std::filesystem::path> roots = {std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets",
                                                          HEXPOP_GEN_ASSETS};
        engine::Resources::SetRoots(roots);
        savedRoots_ = LevelResources::Roots();
        LevelResources::SetRoots(roots);
        TileCenter::Release();
        ASSERT_TRUE(TileTemplates::RegisterAll());
        auto* gridObject = engine::GameObject::Create("rig_map");
        auto* grid = gridObject->AddComponent<engine::Grid>();
        grid->cellSize = {2 * TileTemplates::kBallRadius, 2 * TileTemplates::kBallRadius, 0};
        grid->rowSpacing = kRowPitch;
        map = engine::GameObject::Create("map", &gridObject->transform())->AddComponent<engine::Tilemap>();
    }
    void TearDown() override {
        engine::Resources::ClearPrefabs();
        TileCenter::Release();
        LevelResources::SetRoots(savedRoots_);
        engine::Resources::SetRoots({});
        engine::Sprite::ClearCache();
    }

    // Clears the board and paints `text` (random cells draw from red, yellow, blue).
    void Paint(const std::string& text, int topRow = 10) {
        map->ClearAllTiles();
        Extention::InitMap(*map, TestBoard::Parse(text, topRow), {1, 2, 3});
    }
    int32_t Id(int x, int y) const { return Extention::TileId(*map, {x, y, 0}).value_or(0); }
    engine::Vec3 Centre(int x, int y) const { return map->GetCellCenterWorld({x, y, 0}); }
    // Lets queries see the colliders of the balls just spawned.
    void SyncPhysics() { engine::Physics2D::SyncTransforms(); }

    engine::Runtime rt;
    engine::Tilemap* map = nullptr;

private:
    std::vector<std::filesystem::path> savedRoots_;
};

using CellList = std::vector<engine::Vec3Int>;
