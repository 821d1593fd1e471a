#pragma once
// Validation of stages: what the game needs of a table row and its board
// asset to play the stage as designed. Every problem is reported, each as one
// line naming the place (source line or data file), the stage and the cell.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/core/level.hpp"
#include "src/core/level_data.hpp"
#include "src/core/tile_center.hpp"

namespace hexpop_levels {

// Place of a problem: "file:line" for a board row (row given) or a field
// (field given), else the stage as a whole.
using WhereFn = std::function<std::string(std::optional<int> boardRow, const std::string& field)>;

class StageChecker {
public:
    explicit StageChecker(const TileCenter& tiles) : tiles_(tiles) {}

    // Problems of one stage.
    std::vector<std::string> CheckStage(const Level& row, const Level_Data& board, const WhereFn& where) const;
    // Table-wide rules: ids 1..N without gaps, N a whole number of levels.
    static std::vector<std::string> CheckTable(const std::vector<Level>& rows, const std::string& where);
    // Ids the catalogue lacks.
    std::vector<std::string> CheckCatalogue(const std::string& where) const;

    // A compiled data directory: OUT/luban/outputData/game_tblevel and
    // OUT/level/level_{L}_{S}.json.
    std::vector<std::string> CheckDataDir(const std::filesystem::path& dir) const;
    // A directory of stage sources (level_NN.txt); problems point at source lines.
    std::vector<std::string> CheckSourceDir(const std::filesystem::path& dir) const;

private:
    const TileCenter& tiles_;
};

}  // namespace hexpop_levels
