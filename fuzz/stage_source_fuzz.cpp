// A stage source file (content/stages/level_NN.txt) through the parser of
// hexpop-levels, then every stage it yields through the stage checker, as
// `hexpop-levels check` does. The rows of a source without errors must
// survive the table's encoding and the board asset's form unchanged.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "fuzz/fuzz_support.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tb_level.hpp"
#include "src/core/tile_center.hpp"
#include "src/core/stage_checker.hpp"
#include "src/core/stage_source.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TileCenter* tiles = [] {
        fuzz::QuietLogs();
        return new TileCenter(
            TileCenter::LoadFile(std::filesystem::path(HEXPOP_FUZZ_ASSETS) / "tile_asset/0.tile_center.json"));
    }();
    const std::string text(fuzz::Text(data, size));
    hexpop_levels::SourceSet set = hexpop_levels::StageSource::ParseText(text, "level_01.txt", 1);
    const hexpop_levels::StageChecker checker(*tiles);
    std::vector<Level> rows;
    for (const hexpop_levels::SourceStage& s : set.stages) {
        auto where = [&s](std::optional<int> row, const std::string& field) { return s.Where(row, field); };
        (void)checker.CheckStage(s.row, s.board, where);
        rows.push_back(s.row);
    }
    (void)hexpop_levels::StageChecker::CheckTable(rows, "fuzz");
    if (!set.errors.empty()) return 0;
    // As `hexpop-levels build` compiles it.
    try {
        TbLevel check(rows);  // duplicate ids are refused here
    } catch (const LevelDataError&) {
        return 0;
    }
    TbLevel table(TbLevel::Serialize(rows), "compiled");
    for (size_t i = 0; i < rows.size(); ++i) {
        const TrueLevel t = GlobalData::ConvertLevelID2TrueLevel(rows[i].Id);
        (void)GlobalData::LevelPath(t.level, t.sub_level);
        if (!(*table.DataList()[i] == rows[i])) std::abort();
        const Level_Data& board = set.stages[i].board;
        if (!(BoardAsset::Parse(BoardAsset::ToJson(board), "compiled") == board)) std::abort();
    }
    return 0;
}
