#pragma once
// Access to the level table and to the row of the stage being played.
//
// The table is loaded from "luban/outputData/game_tblevel" on first use and
// kept until ReleaseLevelData. A table that cannot be loaded is logged and
// the LevelDataError is rethrown to the caller (start-up), so a broken data
// set is never played with a partial table.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/core/global_data.hpp"
#include "src/core/tables.hpp"

class LevelManager {
public:
    static constexpr const char* kTablePath = "luban/outputData/game_tblevel";

    static const TbLevel& Tb_Level();
    static void InitLevelData();
    static void ReleaseLevelData();
    // Builds the tables with a loader that reads kTablePath whatever table
    // name it is asked for.
    static std::unique_ptr<Tables> LoadData();

    // Maps a stage above MAXLEVEL to the table stage it replays
    // (CreateRandomStages of the player record). Installed by the
    // player-record module; asking for such a stage without it throws.
    static std::function<TrueLevel(int level, int sub_level)> randomStageMapper;

    // The stage whose row and board asset are used for (level, sub_level):
    // itself, or its random-stage replacement above MAXLEVEL.
    static TrueLevel RealStage(int level, int sub_level);

    // The row of (level, sub_level), random stages resolved; throws
    // LevelDataError when the table lacks it.
    static TbLevel::Row GetMapProprity(int level, int sub_level);
    static TbLevel::Row GetCurrentMapData();
    // The current row's Colour split at ":" and parsed, duplicates kept;
    // entries that are not integers are logged and skipped.
    static std::vector<int> GetColors();
    // Resource path of the current stage's board asset, random stages resolved.
    static std::string CurrentBoardAssetPath();

private:
    static std::shared_ptr<Tables> tb_Level;
};
