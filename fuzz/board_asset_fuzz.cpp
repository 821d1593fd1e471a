// A board asset (level/level_L_S.json) through BoardAsset::Parse, then
// painted into a board of the game's layout and asked what the level
// controller asks at the start of a stage. A board that parses must write
// back to the same board.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "fuzz/fuzz_support.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/extention.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tile_center.hpp"
#include "src/play/tile_templates.hpp"

namespace {
struct Board {
    engine::Runtime rt;
    engine::Tilemap* map = nullptr;
    engine::Tilemap* gems = nullptr;  // the gem layer, as map_钻石 in the level scene
    Board() {
        fuzz::QuietLogs();
        const std::vector<std::filesystem::path> roots = {HEXPOP_FUZZ_ASSETS};
        engine::Resources::SetRoots(roots);
        LevelResources::SetRoots(roots);
        if (!TileTemplates::RegisterAll()) std::abort();
        auto* gridObject = engine::GameObject::Create("rig_map");
        auto* grid = gridObject->AddComponent<engine::Grid>();
        grid->cellSize = {2 * TileTemplates::kBallRadius, 2 * TileTemplates::kBallRadius, 0};
        grid->rowSpacing = 0.8573666f;
        map = engine::GameObject::Create("map", &gridObject->transform())->AddComponent<engine::Tilemap>();
        gems = engine::GameObject::Create("map_gems", &gridObject->transform())->AddComponent<engine::Tilemap>();
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Board* board = new Board;  // kept for the process: building it costs more than an input
    Level_Data parsed;
    try {
        parsed = BoardAsset::Parse(fuzz::Text(data, size), "fuzz");
    } catch (const LevelDataError&) {
        return 0;
    }
    if (!(BoardAsset::Parse(BoardAsset::ToJson(parsed), "written") == parsed)) std::abort();

    engine::Tilemap& map = *board->map;
    Extention::InitMap(map, parsed, {1, 2, 3});
    Extention::InitMap(*board->gems, parsed.zuanshi_data);
    (void)Extention::GetLowestPositionY(map);
    (void)Extention::GetBallWeight(map);
    (void)Extention::IsHasCat(map);
    for (int type : {1, 2}) (void)Extention::UnLinkedTileList(map, type);
    map.ClearAllTiles();
    board->gems->ClearAllTiles();
    board->rt.Frame(1.0 / 60);  // destroys the spawned balls
    return 0;
}
